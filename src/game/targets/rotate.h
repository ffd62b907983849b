#pragma once

#include "engine/core/Component.h"

namespace game {

/// Spins its object about its local z axis at 100 degrees per second.
class rotate : public sf::Component {
 public:
  /// Degrees turned in the current frame.
  float i = 0.0f;

  void frameStep() override;
};

}  // namespace game
