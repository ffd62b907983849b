#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Shake.h"

namespace sf {

/// Shakes its object's UiElement sideways for a moment (a refused tap, a warning), then puts
/// its offset back exactly as it was.
class UiShake : public Component {
 public:
  /// Starts a shake of `amplitude` canvas units for `seconds` of game time.
  void shake(float amplitude, float seconds);
  [[nodiscard]] bool shaking() const { return shake_.active(); }

  /// Moves the element by this frame's offset; on the shake's last frame, back to its rest.
  void frameStep() override;

 private:
  Shake shake_;
  glm::vec2 rest_{0.0f};
};

}  // namespace sf
