/*
 * Plays one gun's effects on request from `allgunmech`, and shows the companion model once at
 * start-up.
 */
#include "game/shooting/scifimech.h"

#include "engine/core/Fields.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/media/AudioSource.h"

namespace game {

void scifimech::describe(sf::Fields& fields) {
  fields("Pos", Pos);
  fields("gun2", gun2);
  fields("missSoundtrack", missSoundtrack);
  fields("hitSoundtrack", hitSoundtrack);
}

// `Aura` and `Pos` are both dereferenced here, so they must be set before the first flash.
void scifimech::Doflash() { scene().instantiate(*Aura, Pos->position()); }

void scifimech::missSound() { missSoundtrack->play(); }

void scifimech::hitSound() {
  hitSoundtrack->play();
  missSoundtrack->play();
}

void scifimech::startUp() {
  // This runs only at start-up, so later changes of the active flag are not passed on to `gun2`.
  if (object().isActive()) gun2->activate();
}

}  // namespace game
