/*
 * Spawns on a countdown that every `spawn()` call restarts, even when no copy was made.
 */
#include "game/targets/creater1.h"

#include "engine/core/Fields.h"
#include "game/targets/Spawning.h"

namespace game {

void creater1::describe(sf::Fields& fields) { fields("pos", pos); }

void creater1::startUp() {
  timer = producetime;
  spawn();
}

void creater1::frameStep() {
  // Testing before subtracting means a timer that drops below zero spawns on the next frame.
  if (timer < 0.0f) spawn();
  timer -= deltaTime();
}

void creater1::spawn() {
  const sf::Template* tpl = drawTemplate(*this, my_Objects, difficulty, "creater1 my_Objects", warned_);
  sf::SceneObject* copy = tpl != nullptr ? &spawnCopy(*this, *tpl, pos) : nullptr;
  timer = producetime;
  if (copy == nullptr) return;
  // The latest tagged copy decides the count for the following draws.
  if (copy->tag() == "snowsplator") {
    difficulty = 3;
  } else if (copy->tag() == "power") {
    difficulty = 4;
  }
}

}  // namespace game
