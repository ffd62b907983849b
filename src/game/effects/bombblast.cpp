/*
 * Delegates to the shared blast routine; `HitFeedback` also looks for this component to recognise
 * a bomb.
 */
#include "game/effects/bombblast.h"

#include "engine/core/Fields.h"
#include "engine/media/AudioSource.h"
#include "game/effects/EffectSteps.h"

namespace game {

void bombblast::describe(sf::Fields& fields) { fields("blastsound", blastsound); }

void bombblast::bombBlast() { fx::blastBomb(*this, splator, blastsound); }

}  // namespace game
