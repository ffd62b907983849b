#include "content/guns/TapLock.h"

#include "engine/ui/UiControl.h"

namespace content::guns {

void TapLock::enabled() { setTaps(true); }

void TapLock::disabled() { setTaps(false); }

void TapLock::setTaps(bool on) {
  for (sf::UiControl* tap : taps) {
    if (tap) tap->interactable = on;
  }
}

}  // namespace content::guns
