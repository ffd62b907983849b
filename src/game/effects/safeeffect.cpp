/*
 * Runs the shared celebration at start-up, then starts one more sound in the same call without
 * waiting for the cheer.
 */
#include "game/effects/safeeffect.h"

#include "engine/core/Fields.h"
#include "engine/media/AudioSource.h"
#include "game/effects/EffectSteps.h"

namespace game {

void safeeffect::describe(sf::Fields& fields) {
  fields("pos", pos);
  fields("hurray", hurray);
  fields("safe", safe);
}

void safeeffect::startUp() {
  fx::celebrate(*this, confeti, pos, hurray);
  fx::playSound(safe);
}

}  // namespace game
