#include "game/effects/confetistarter.h"

#include "game/effects/EffectSteps.h"

namespace game {

void confetistarter::startUp() { fx::celebrate(*this, confeti, pos, hurray); }

}  // namespace game
