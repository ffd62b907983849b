#pragma once
#include "engine/core/Component.h"

namespace game {

/// Throws its object's pieces outward as soon as the object starts (broken glass).
class glassburst : public sf::Component {
 public:
  float minForce = 0.0f;
  float maxForce = 0.0f;
  float radius = 0.0f;

  void startUp() override;
};

}  // namespace game
