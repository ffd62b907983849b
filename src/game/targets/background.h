#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace game {

/// Keeps a cloud layer at this object's position, shifted left by one frame's `speed`.
class background : public sf::Component {
 public:
  sf::SceneObject* clouds = nullptr;
  float speed = 0.0f;

  void describe(sf::Fields& fields) override;
  void frameStep() override;
};

}  // namespace game
