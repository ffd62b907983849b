#pragma once
#include <cstdint>

namespace sf {

/// Haptic feedback: a short vibration of the phone (or a rumble of a game controller).
class Vibrator {
 public:
  virtual ~Vibrator() = default;
  /// Vibrates for `milliseconds`; a zero or negative duration does nothing.
  virtual void vibrate(std::int64_t milliseconds) = 0;
};

}  // namespace sf
