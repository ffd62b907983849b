/*
 * Switching the component on or off copies that state to each non-null control in `taps`; later
 * additions wait for the next switch.
 */
#include "content/guns/TapLock.h"

#include "engine/core/Fields.h"
#include "engine/ui/UiControl.h"

namespace content::guns {

void TapLock::describe(sf::Fields& fields) { fields("taps", taps); }

void TapLock::enabled() { setTaps(true); }

void TapLock::disabled() { setTaps(false); }

void TapLock::setTaps(bool on) {
  for (sf::UiControl* tap : taps) {
    if (tap) tap->interactable = on;
  }
}

}  // namespace content::guns
