#pragma once
#include <memory>

#include "platform/common/Vibrator.h"

namespace sf {

class Log;

/// The vibrator of the device the game runs on, defined by each platform's folder: a game
/// controller's rumble on the desktop, `navigator.vibrate` in a browser.
[[nodiscard]] std::unique_ptr<Vibrator> openDeviceVibrator(Log& log);

}  // namespace sf
