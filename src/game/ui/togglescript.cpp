/*
 * Mirrors the shared vibration flag in a toggle: start-up copies the flag to the toggle, and a
 * change copies the toggle back.
 */
#include "game/ui/togglescript.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/ui/Toggle.h"
#include "game/state/SharedState.h"
#include "platform/common/SaveStore.h"

namespace game {

void togglescript::describe(sf::Fields& fields) { fields("mytoggle", mytoggle); }

void togglescript::startUp() {
  if (controller1Shared::vibrate) {
    mytoggle->setOn(true);
  } else {
    mytoggle->setOn(false);
  }
}

void togglescript::toggle() {
  // The flag is set before the store is looked up, so the choice applies even when saving fails.
  controller1Shared::vibrate = mytoggle->isOn();
  auto* store = engine().services().find<sf::SaveStore>();
  if (!store) {
    log().write("vibration setting not saved: no save store");
    return;
  }
  if (!store->save("vibrate", controller1Shared::vibrate)) {
    log().write("vibration setting not saved; it holds until the app ends");
  }
}

}  // namespace game
