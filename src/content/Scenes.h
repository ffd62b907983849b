#pragma once

namespace sf {
class Engine;
}

namespace content {

/// Name of the scene the app starts in.
inline constexpr const char* kLoadingScene = "loading";
/// Name of the scene every level is played in.
inline constexpr const char* kMainScene = "main_scene";

/// Registers the game's meshes and materials, and the loading scene and "main_scene" with
/// the engine's scene manager.
void registerScenes(sf::Engine& engine);

}  // namespace content
