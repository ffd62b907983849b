/*
 * Counts down, picks a barrel and sends `spawn()` to the component that suits the current level.
 * Sound, spawn and animation are independent, so a missing part skips only its own step. The first
 * spawn comes after a full interval.
 */
#include "game/targets/randomspawn.h"

#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "game/targets/Rainingmoney.h"
#include "game/targets/creater2.h"

namespace game {

void randomspawn::describe(sf::Fields& fields) {
  fields("spawner1", spawner1);
  fields("spawner2", spawner2);
  fields("barrel1", barrel1);
  fields("barrel2", barrel2);
  fields("pop", pop);
}

template <class Spawner>
void randomspawn::fire() {
  if (pop != nullptr) pop->play();
  sf::SceneObject* chosen = spawner == 1 ? spawner1 : spawner2;
  if (Spawner* target = chosen != nullptr ? chosen->get<Spawner>() : nullptr) target->spawn();
  if (sf::Animator* barrel = spawner == 1 ? barrel1 : barrel2) barrel->play("barrelin");
}

void randomspawn::startUp() { timer = producet; }

void randomspawn::frameStep() {
  if (timer < 0.0f) {
    // The upper bound is excluded, so this draws 1 or 2. It must precede `fire()`, which reads
    // `spawner` twice.
    spawner = random().range(1, 3);
    timer = producet;
    if (GameManagerShared::level == GameManagerShared::spacialvar) {
      spacialspawning();
    } else {
      spawning();
    }
  }
  timer -= deltaTime();
}

void randomspawn::spawning() { fire<creater2>(); }

void randomspawn::spacialspawning() { fire<Rainingmoney>(); }

void randomspawn::clock() { timer -= deltaTime(); }

}  // namespace game
