/*
 * Supplies this gun's animation and its own order of hit effects to the shared shooting code; the
 * per-frame work is the shared thaw step alone.
 */
#include "game/shooting/controller2.h"

#include "engine/core/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/media/Animator.h"
#include "game/effects/bombblast.h"
#include "game/effects/explosion.h"

namespace game {

void controller2::describe(sf::Fields& fields) {
  ShootingController::describe(fields);
  fields("hairpin2", hairpin2);
}

void controller2::frameStep() { thawStep(); }

void controller2::hairpinShot() {
  if (hairpin2) hairpin2->play("hairpin2");
}

// `target` is set only after `Explode` returns, and the sounds come last; `controller1` does both
// before the burst.
void controller2::burstFruit(sf::SceneObject& h, explosion& fruit) {
  Animations();
  fruit.Explode();
  target = h.ref();
  fruitSounds(h);
}

void controller2::blastBomb(game::bombblast& bomb) {
  bomb.bombBlast();
  if (controller) controller->deactivate();
}

}  // namespace game
