#pragma once
#include "engine/core/Component.h"

namespace game {

/// The ice on a frozen gun: its pieces hang without gravity until `Fexplode` throws them off.
class fexplode : public sf::Component {
 public:
  float minForce = 0.0f;
  float maxForce = 0.0f;
  float radius = 0.0f;

  void startUp() override;
  void Fexplode();
};

}  // namespace game
