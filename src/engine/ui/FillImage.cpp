/*
 * Turns the clamped fill fraction into geometry: a shortened rectangle for the linear modes, a
 * start angle and signed sweep for the radial one.
 */
#include "engine/ui/FillImage.h"

#include <algorithm>
#include <numbers>

namespace sf {

void FillImage::setFillAmount(float amount) { fill_ = std::clamp(amount, 0.0f, 1.0f); }

UiRect FillImage::filledRect(const UiRect& rect) const {
  UiRect r = rect;
  switch (mode) {
    case Mode::Horizontal:
      r.size.x = rect.size.x * fill_;
      // Holds the right edge still: min 100 and width 200 at fill 0.25 become width 50 starting at
      // 250.
      if (origin == Origin::Right) r.min.x = rect.max().x - r.size.x;
      break;
    case Mode::Vertical:
      r.size.y = rect.size.y * fill_;
      if (origin == Origin::Bottom) r.min.y = rect.max().y - r.size.y;
      break;
    case Mode::Radial: break;
  }
  return r;
}

float FillImage::radialStartAngle() const {
  constexpr float kPi = std::numbers::pi_v<float>;
  switch (origin) {
    case Origin::Top: return 0.0f;
    case Origin::Right: return 0.5f * kPi;
    case Origin::Bottom: return kPi;
    case Origin::Left: return 1.5f * kPi;
  }
  return 0.0f;
}

float FillImage::radialSweep() const {
  // A fill of 0.25 sweeps pi/2, negated when the slice grows counter-clockwise.
  const float sweep = 2.0f * std::numbers::pi_v<float> * fill_;
  return clockwise ? sweep : -sweep;
}

}  // namespace sf
