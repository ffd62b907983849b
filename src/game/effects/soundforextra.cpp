#include "game/effects/soundforextra.h"

#include "game/effects/EffectSteps.h"

namespace game {

void soundforextra::breaksound() { fx::playSound(sound); }

}  // namespace game
