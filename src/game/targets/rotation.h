#pragma once

#include "engine/core/Component.h"

namespace game {

/// Starts its object at a random heading about the local y axis and spins it at `speed`.
class rotation : public sf::Component {
 public:
  /// Degrees per second.
  float speed = 0.0f;

  void startUp() override;
  void frameStep() override;

 private:
  float incr = 0.0f;
};

}  // namespace game
