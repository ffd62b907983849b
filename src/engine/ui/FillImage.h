#pragma once
#include <cstdint>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/AnimatedColor.h"
#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

namespace sf {

/// A bar or dial showing a fraction (timers, progress): the part `fillAmount()` of its
/// UiElement's rectangle is filled with `color`, the rest left empty.
class FillImage : public Component, public AnimatedColor {
 public:
  enum class Mode : std::uint8_t {
    Horizontal,  // grows from the left or right edge (origin Left / Right)
    Vertical,    // grows from the top or bottom edge (origin Top / Bottom)
    Radial,      // a pie slice from the centre, starting at the origin side's midpoint
  };
  enum class Origin : std::uint8_t { Left, Right, Top, Bottom };

  glm::vec4 color{1.0f};  // RGBA, 0..1
  float opacity = 1.0f;
  float cornerRadius = 0.0f;  // linear modes, canvas units
  Mode mode = Mode::Horizontal;
  Origin origin = Origin::Left;
  bool clockwise = true;  // radial: direction the slice grows, as seen on screen

  FillImage() = default;
  /// A full fill of that colour, mode and origin.
  explicit FillImage(glm::vec4 rgba, Mode fillMode = Mode::Horizontal, Origin fillOrigin = Origin::Left)
      : color(rgba), mode(fillMode), origin(fillOrigin) {}

  /// The filled fraction, 0..1.
  [[nodiscard]] float fillAmount() const { return fill_; }
  /// Sets the filled fraction, clamped to 0..1.
  void setFillAmount(float amount);

  /// Linear modes: the filled part of `rect`; an origin across the fill's axis (Top for a
  /// horizontal fill) counts as that axis's start (Left / Top). Radial: `rect` itself.
  [[nodiscard]] UiRect filledRect(const UiRect& rect) const;
  /// Radial: where the slice starts, in radians clockwise on screen from the centre's "up"
  /// direction (Top 0, Right pi/2, Bottom pi, Left 3pi/2).
  [[nodiscard]] float radialStartAngle() const;
  /// Radial: the slice's signed sweep in radians (positive clockwise on screen).
  [[nodiscard]] float radialSweep() const;

  /// An animator sets the colour's RGB; alpha stays.
  void setAnimatedColor(glm::vec3 rgb) override { color = {rgb.x, rgb.y, rgb.z, color.w}; }
  /// An animator sets `opacity`.
  void setAnimatedOpacity(float value) override { opacity = value; }

  /// The colour to draw: `color` with its alpha scaled by `opacity`.
  [[nodiscard]] glm::vec4 drawColor() const { return {color.x, color.y, color.z, color.w * opacity}; }

 private:
  float fill_ = 1.0f;
};

}  // namespace sf
