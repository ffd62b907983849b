#pragma once
#include <cstdint>

#include "platform/common/Vibrator.h"

namespace sf {

/// The browser's vibration call (`navigator.vibrate`); on a device or browser without one,
/// nothing happens.
class WebVibrator final : public Vibrator {
 public:
  void vibrate(std::int64_t milliseconds) override;
};

}  // namespace sf
