#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/AnimatedColor.h"
#include "engine/core/Component.h"

namespace sf {

/// A line of text inside its UiElement's rectangle, centred vertically and aligned
/// horizontally. The text is shown as given (numbers are formatted by the caller).
class Label : public Component, public AnimatedColor {
 public:
  enum class Align : std::uint8_t { Left, Center, Right };
  enum class Effect : std::uint8_t { None, Outline, Shadow };

  std::string text;
  glm::vec4 color{1.0f};  // RGBA, 0..1
  float opacity = 1.0f;
  float fontSize = 48.0f;  // line height in canvas units
  Align align = Align::Center;
  Effect effect = Effect::None;
  glm::vec4 effectColor{0.0f, 0.0f, 0.0f, 1.0f};
  float effectSize = 4.0f;  // outline width, or shadow offset down and right, in canvas units

  Label() = default;
  /// A label showing `labelText` at that size and colour.
  explicit Label(std::string labelText, float size = 48.0f, glm::vec4 rgba = glm::vec4(1.0f))
      : text(std::move(labelText)), color(rgba), fontSize(size) {}

  /// An animator sets the colour's RGB; alpha stays.
  void setAnimatedColor(glm::vec3 rgb) override { color = {rgb.x, rgb.y, rgb.z, color.w}; }
  /// An animator sets `opacity`.
  void setAnimatedOpacity(float value) override { opacity = value; }

  /// The colour to draw: `color` with its alpha scaled by `opacity`.
  [[nodiscard]] glm::vec4 drawColor() const { return {color.x, color.y, color.z, color.w * opacity}; }
};

}  // namespace sf
