#include "game/effects/bombblast.h"

#include "game/effects/EffectSteps.h"

namespace game {

void bombblast::bombBlast() { fx::blastBomb(*this, splator, blastsound); }

}  // namespace game
