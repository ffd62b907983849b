/*
 * Rewrites two labels from shared game state on each frame step, so `a` and `b` must be bound
 * before the first one.
 */
#include "game/ui/debugscript.h"

#include "engine/core/Fields.h"
#include "engine/core/TextFormat.h"
#include "engine/ui/Label.h"
#include "game/state/SharedState.h"

namespace game {

void debugscript::describe(sf::Fields& fields) {
  fields("a", a);
  fields("b", b);
  fields("c", c);
}

void debugscript::frameStep() {
  a->text = "fil value " + sf::formatInt(coincollectionShared::coinIncr);
  b->text = "spawnobj " + sf::formatInt(shopmechanismShared::gunNo);
}

}  // namespace game
