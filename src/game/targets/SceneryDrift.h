#pragma once
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace game {

/// Scenery that drifts toward negative x, jumps home on touching "screenleft", and keeps its
/// position in the save store under the decimal text of its number, across scene loads and
/// app runs. The bird and cloud classes differ only in the names of two fields.
class SceneryDrift : public sf::Component {
 public:
  /// Leftward drift, world units per second.
  float speed = 0.0f;
  /// Home position: where the object was when it was created.
  glm::vec3 pos{0.0f};

  void created() override;
  void startUp() override;
  void frameStep() override;
  void triggerContact(sf::SceneObject& other) override;
  void removed() override;

 protected:
  /// The position loaded at start-up and saved on removal.
  [[nodiscard]] virtual glm::vec3& savedPosition() = 0;
  /// The object's number; its decimal text is the save key.
  [[nodiscard]] virtual std::int32_t number() const = 0;
};

}  // namespace game
