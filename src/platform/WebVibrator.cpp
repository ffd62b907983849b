#include "platform/WebVibrator.h"

#include <algorithm>

#include <emscripten.h>

namespace {

EM_JS(void, sfVibrate, (int milliseconds), {
  if (typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function') navigator.vibrate(milliseconds);
});

}  // namespace

namespace sf {

void WebVibrator::vibrate(std::int64_t milliseconds) {
  if (milliseconds <= 0) return;
  // Browsers cap a vibration at about ten seconds anyway.
  sfVibrate(static_cast<int>(std::min<std::int64_t>(milliseconds, 10000)));
}

}  // namespace sf
