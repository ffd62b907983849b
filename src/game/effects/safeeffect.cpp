#include "game/effects/safeeffect.h"

#include "game/effects/EffectSteps.h"

namespace game {

void safeeffect::startUp() {
  fx::celebrate(*this, confeti, pos, hurray);
  fx::playSound(safe);
}

}  // namespace game
