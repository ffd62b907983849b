/*
 * Copies the shared running score and high score into two labels on every frame, so neither
 * label's text survives being set elsewhere.
 */
#include "game/flow/scoring.h"

#include "engine/core/Fields.h"
#include "engine/core/TextFormat.h"
#include "engine/ui/Label.h"
#include "game/state/SharedState.h"

namespace game {

void scoring::describe(sf::Fields& fields) {
  fields("score", score);
  fields("highscore", highscore);
}

void scoring::frameStep() {
  score->text = sf::formatInt(xpindicatorShared::RealScore);
  highscore->text = "high " + sf::formatInt(xpindicatorShared::highscore);
}

}  // namespace game
