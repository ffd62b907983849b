#include "game/effects/bomb.h"

#include "game/effects/EffectSteps.h"

namespace game {

void bomb::bombBlast() { fx::blastBomb(*this, splator, blastsound); }

}  // namespace game
