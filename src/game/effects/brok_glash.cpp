#include "game/effects/brok_glash.h"

#include "engine/core/Fields.h"
#include "engine/core/Scene.h"
#include "engine/media/AudioSource.h"
#include "game/effects/EffectSteps.h"

namespace game {

void brok_glash::describe(sf::Fields& fields) { fields("blastsound", blastsound); }

void brok_glash::Brackg() {
  fx::playSound(blastsound);
  // The removal takes effect at the end of the frame: the position stays readable below.
  scene().destroy(object());
  fx::spawnEffect(scene(), splator, object().position());
  fx::spawnEffect(scene(), splatorice, object().position());
  fx::spawnEffect(scene(), brokeg, object().position());
}

}  // namespace game
