/*
 * Produces a fading offset by walking a fixed loop of points and scaling the result by the time
 * left.
 */
#include "engine/core/Shake.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace sf {

namespace {

// Points on the unit square, visited at kRate a second; consecutive points lie on opposite sides.
constexpr std::array<glm::vec2, 8> kPattern{{{0.9f, 0.3f},
                                             {-0.7f, -0.8f},
                                             {0.4f, 0.9f},
                                             {-1.0f, 0.1f},
                                             {0.8f, -0.6f},
                                             {-0.3f, 0.7f},
                                             {0.6f, -0.9f},
                                             {-0.8f, 0.5f}}};
constexpr float kRate = 30.0f;

}  // namespace

void Shake::start(float amplitude, float seconds) {
  if (active()) {
    // Compares with what is left: amplitude 10 halfway through 1 s counts as 5 for 0.5 s, so a new
    // 4 for 0.3 s is ignored while a 6 replaces it.
    const float left = (duration_ - elapsed_) / duration_;
    if (amplitude_ * left >= amplitude && duration_ - elapsed_ >= seconds) return;
  }
  amplitude_ = amplitude;
  duration_ = seconds;
  elapsed_ = 0.0f;
}

glm::vec2 Shake::step(float dt) {
  if (!active()) return glm::vec2(0.0f);
  elapsed_ += dt;
  if (!active()) return glm::vec2(0.0f);
  // At 0.25 s this is 7.5, halfway between the last point and the first: (0.05, 0.4) before
  // scaling.
  const float at = elapsed_ * kRate;
  const auto i = static_cast<std::size_t>(at);
  const float f = at - static_cast<float>(i);
  const glm::vec2 a = kPattern[i % kPattern.size()];
  const glm::vec2 b = kPattern[(i + 1) % kPattern.size()];
  const float strength = amplitude_ * std::max(0.0f, 1.0f - elapsed_ / duration_);
  return (a + (b - a) * f) * strength;
}

}  // namespace sf
