/*
 * Leaves the blast to the shared routine, so its steps stay equal to the other bombs'.
 */
#include "game/effects/bombS.h"

#include "engine/core/Fields.h"
#include "engine/media/AudioSource.h"
#include "game/effects/EffectSteps.h"

namespace game {

void bombS::describe(sf::Fields& fields) { fields("blastsound", blastsound); }

void bombS::bombBlast() { fx::blastBomb(*this, splator, blastsound); }

}  // namespace game
