#pragma once
#include <array>
#include <cstddef>
#include <string>

#include <glm/vec4.hpp>

namespace sf {
class Scene;
class SceneObject;
}  // namespace sf

namespace content::guns {

/// The six gun models, by gun number: 0 the default gun, 1 sci-fi, 2 gold, 3 pistol, 4 water,
/// 5 candy.
inline constexpr std::size_t kModels = 6;

/// Object names of the models, by gun number (the left side's; the right side's add " R").
inline constexpr std::array<const char*, kModels> kModelNames{"nerf",   "scifigun", "goldgun",
                                                              "pistol", "watergun", "candygun"};

/// One built model: its object (whose direct children are its drawn parts) and the muzzle point
/// at the tip of its barrel.
struct Model {
  sf::SceneObject* object = nullptr;
  sf::SceneObject* muzzle = nullptr;
};

/// Registers the guns' own meshes and materials once per app (again does nothing). The game's
/// shared meshes must be registered already.
void registerGunAssets();

/// Builds model `gunNo` under `parent`, pointing along the parent's +X with the grip's top at
/// its origin. The model is active; its parts carry renderers.
Model buildModel(sf::Scene& scene, sf::SceneObject& parent, std::size_t gunNo, const char* name);

/// The name of model `gunNo`'s picture in the app's picture library (the shop's cards).
[[nodiscard]] std::string pictureName(std::size_t gunNo);
/// Registers the pictures of the six models built under `models` (by gun number), once per app.
void registerPictures(const std::array<sf::SceneObject*, kModels>& models);

/// The colour of a model's muzzle flash and tracer.
[[nodiscard]] glm::vec4 flashColor(std::size_t gunNo);

}  // namespace content::guns
