/*
 * Plays its sound when another component asks; an unset sound makes the call do nothing.
 */
#include "game/effects/soundforextra.h"

#include "engine/core/Fields.h"
#include "engine/media/AudioSource.h"
#include "game/effects/EffectSteps.h"

namespace game {

void soundforextra::describe(sf::Fields& fields) { fields("sound", sound); }

void soundforextra::breaksound() { fx::playSound(sound); }

}  // namespace game
