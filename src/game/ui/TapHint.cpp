/*
 * Ties a hint object to a stored flag. startUp decides from the level and the flag whether the
 * object shows, shot hides it and sets gone_, and removed writes the flag.
 */
#include "game/ui/TapHint.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/state/SharedState.h"
#include "platform/common/SaveStore.h"

namespace game {

void TapHint::describe(sf::Fields& fields) { fields("hint", hint); }

void TapHint::startUp() {
  if (!hint) return;
  auto* store = engine().services().find<sf::SaveStore>();
  const bool seen = store && store->load(kRecord, false);
  if (GameManagerShared::level == 1 && !seen) {
    hint->activate();
  } else {
    hint->deactivate();
  }
}

void TapHint::shot() {
  if (!hint || !hint->isActive()) return;
  hint->deactivate();
  gone_ = true;
}

void TapHint::removed() {
  if (!gone_) return;
  // Cleared before the save, so a second call writes nothing.
  gone_ = false;
  auto* store = engine().services().find<sf::SaveStore>();
  if (!store || !store->save(kRecord, true)) log().write("hint not saved; it may show again");
}

}  // namespace game
