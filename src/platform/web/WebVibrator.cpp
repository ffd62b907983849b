#include "platform/web/WebVibrator.h"

#include <algorithm>
#include <memory>

#include <emscripten.h>

#include "platform/common/DeviceVibrator.h"

namespace {

// The body is JavaScript.
// clang-format off
EM_JS(void, sfVibrate, (int milliseconds), {
  if (typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function') navigator.vibrate(milliseconds);
});
// clang-format on

}  // namespace

namespace sf {

void WebVibrator::vibrate(std::int64_t milliseconds) {
  if (milliseconds <= 0) return;
  // Browsers cap a vibration at about ten seconds anyway.
  sfVibrate(static_cast<int>(std::min<std::int64_t>(milliseconds, 10000)));
}

std::unique_ptr<Vibrator> openDeviceVibrator(Log&) { return std::make_unique<WebVibrator>(); }

}  // namespace sf
