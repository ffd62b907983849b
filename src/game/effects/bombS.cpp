#include "game/effects/bombS.h"

#include "game/effects/EffectSteps.h"

namespace game {

void bombS::bombBlast() { fx::blastBomb(*this, splator, blastsound); }

}  // namespace game
