#pragma once
#include <glm/vec2.hpp>

namespace sf {

/// A short shake that dies out: offsets on a fixed jitter pattern (no random draws, so a run
/// stays the same run), scaled from the amplitude down to 0 over the shake's length.
class Shake {
 public:
  /// Starts a shake of `amplitude` (the caller's units) lasting `seconds`; a stronger or
  /// longer shake under way is not cut short.
  void start(float amplitude, float seconds);
  /// Advances by `dt` seconds; the offset for the time reached, 0 once the shake is over.
  glm::vec2 step(float dt);
  /// True while the shake runs.
  [[nodiscard]] bool active() const { return elapsed_ < duration_; }

 private:
  float amplitude_ = 0.0f;
  float duration_ = 0.0f;
  float elapsed_ = 0.0f;
};

}  // namespace sf
