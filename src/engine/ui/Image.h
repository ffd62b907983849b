#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/AnimatedColor.h"
#include "engine/core/Component.h"

namespace sf {

/// The look of a panel or a button: a filled rounded rectangle over its UiElement's
/// rectangle, optionally with a drop shadow. Drawn alpha is `color.a * opacity`.
class Image : public Component, public AnimatedColor {
 public:
  glm::vec4 color{1.0f};  // RGBA, 0..1
  float opacity = 1.0f;
  float cornerRadius = 0.0f;  // canvas units
  bool shadow = false;
  glm::vec2 shadowOffset{0.0f, 8.0f};  // canvas units, y down
  glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.35f};

  Image() = default;
  /// A rectangle of that colour and corner radius.
  explicit Image(glm::vec4 rgba, float radius = 0.0f) : color(rgba), cornerRadius(radius) {}

  /// An animator sets the colour's RGB; alpha stays.
  void setAnimatedColor(glm::vec3 rgb) override { color = {rgb.x, rgb.y, rgb.z, color.w}; }
  /// An animator sets `opacity`.
  void setAnimatedOpacity(float value) override { opacity = value; }

  /// The colour to draw: `color` with its alpha scaled by `opacity`.
  [[nodiscard]] glm::vec4 drawColor() const { return {color.x, color.y, color.z, color.w * opacity}; }
};

}  // namespace sf
