#pragma once
#include <cstdint>
#include <string>

namespace sf {
class Engine;
class Scene;
}  // namespace sf

namespace app {

/// FNV-1a over the scene's objects in creation order: name, tag, own active flag, world
/// position and rotation (their bit patterns). Equal runs give equal hashes.
[[nodiscard]] std::uint64_t sceneHash(const sf::Scene& scene);

/// The end state of a run as JSON: frames run, the scene, its object count and hash, every
/// class-wide value of the game, and every save record of the file at `savePath` (read through a
/// store that inspects it; null for an in-memory store or a file it cannot read). One entry per line.
[[nodiscard]] std::string stateJson(sf::Engine& engine, const std::string& savePath);

/// Writes `stateJson` to `file`; false when it cannot be written.
[[nodiscard]] bool dumpState(sf::Engine& engine, const std::string& savePath, const std::string& file);

}  // namespace app
