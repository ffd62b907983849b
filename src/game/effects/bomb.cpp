/*
 * Passes this bomb's effect and sound to the shared blast routine, which also removes the object.
 */
#include "game/effects/bomb.h"

#include "engine/core/Fields.h"
#include "engine/media/AudioSource.h"
#include "game/effects/EffectSteps.h"

namespace game {

void bomb::describe(sf::Fields& fields) { fields("blastsound", blastsound); }

void bomb::bombBlast() { fx::blastBomb(*this, splator, blastsound); }

}  // namespace game
