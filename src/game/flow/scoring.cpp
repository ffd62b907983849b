#include "game/flow/scoring.h"

#include "engine/core/TextFormat.h"
#include "engine/ui/Label.h"
#include "game/state/SharedState.h"

namespace game {

void scoring::frameStep() {
  score->text = sf::formatInt(xpindicatorShared::RealScore);
  highscore->text = "high " + sf::formatInt(xpindicatorShared::highscore);
}

}  // namespace game
