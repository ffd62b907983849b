/*
 * Copies the shared balance to the label at start-up and again each frame, so a change made
 * anywhere shows without the label being told.
 */
#include "game/shop/menucoincounter.h"

#include "engine/core/Fields.h"
#include "engine/core/TextFormat.h"
#include "engine/ui/Label.h"
#include "game/state/SharedState.h"

namespace game {

void menucoincounter::describe(sf::Fields& fields) { fields("coincountertext", coincountertext); }

void menucoincounter::startUp() { refresh(); }

void menucoincounter::frameStep() { refresh(); }

void menucoincounter::refresh() {
  if (coincountertext) coincountertext->text = sf::formatInt(coincollectionShared::coinspr);
}

}  // namespace game
