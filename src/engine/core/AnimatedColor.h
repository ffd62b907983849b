#pragma once
#include <glm/vec3.hpp>

namespace sf {

/// What an `Animator` drives on a UI element: a widget component inherits this, and the
/// animator on the same object finds it with `object().get<AnimatedColor>()`.
class AnimatedColor {
 public:
  virtual ~AnimatedColor() = default;
  /// The animator sets the element's colour (linear RGB, 0..1 per channel).
  virtual void setAnimatedColor(glm::vec3 rgb) = 0;
  /// The animator sets the element's opacity (0 transparent .. 1 opaque).
  virtual void setAnimatedOpacity(float opacity) = 0;
};

}  // namespace sf
