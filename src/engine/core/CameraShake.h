#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Shake.h"

namespace sf {

/// Shakes its object (a camera) in its own x-y plane for a moment, then puts it back exactly
/// where it was. Moving the object by other means during a shake is not supported.
class CameraShake : public Component {
 public:
  /// Starts a shake of `amplitude` world units for `seconds` of game time.
  void shake(float amplitude, float seconds);
  /// True while a shake runs.
  [[nodiscard]] bool shaking() const { return shake_.active(); }

  /// Moves the object by this frame's offset; on the shake's last frame, back to its rest.
  void frameStep() override;

 private:
  Shake shake_;
  glm::vec3 rest_{0.0f};
};

}  // namespace sf
