#pragma once
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/SceneSystem.h"
#include "platform/common/SaveBatch.h"

namespace sf {
class SaveStore;
}

namespace game {

/// The scenery positions saved while a scene unloads, written in one transaction once every
/// `removed()` has run: one wait for the store and one sync instead of one per object.
class SceneryPositions final : public sf::SceneSystem {
 public:
  explicit SceneryPositions(sf::Scene& scene) : SceneSystem(scene) {}
  /// Writes what was added (a failure is logged and kept by the store).
  ~SceneryPositions() override;
  SceneryPositions(const SceneryPositions&) = delete;
  SceneryPositions& operator=(const SceneryPositions&) = delete;

  /// Adds a position to the scene's one write, in the order the objects are removed.
  void add(sf::SaveStore& store, std::string_view key, glm::vec3 position);

 private:
  sf::SaveStore* store_ = nullptr;
  sf::SaveBatch batch_;
};

}  // namespace game
