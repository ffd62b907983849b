/*
 * Runs the shared celebration from start-up, with the sound, effect and place taken from its own
 * fields.
 */
#include "game/effects/confetistarter.h"

#include "engine/core/Fields.h"
#include "engine/media/AudioSource.h"
#include "game/effects/EffectSteps.h"

namespace game {

void confetistarter::describe(sf::Fields& fields) {
  fields("pos", pos);
  fields("hurray", hurray);
}

void confetistarter::startUp() { fx::celebrate(*this, confeti, pos, hurray); }

}  // namespace game
