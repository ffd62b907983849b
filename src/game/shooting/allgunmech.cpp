/*
 * Walks the five gun fields and hands each active gun's `scifimech` to the caller's lambda, so the
 * three public requests differ only in the method they call.
 */
#include "game/shooting/allgunmech.h"

#include <array>

#include "engine/core/Fields.h"
#include "engine/core/SceneObject.h"
#include "game/shooting/scifimech.h"

namespace game {

void allgunmech::describe(sf::Fields& fields) {
  fields("scifigun", scifigun);
  fields("goldgun", goldgun);
  fields("pistol", pistol);
  fields("watergun", watergun);
  fields("candygun", candygun);
}

template <class F>
void allgunmech::eachShownGun(F&& fn) {
  const std::array<sf::SceneObject*, 5> guns{scifigun, goldgun, pistol, watergun, candygun};
  for (sf::SceneObject* gun : guns) {
    // Activity is checked on every request, so a gun change takes effect at the next shot; two
    // active guns would both answer.
    if (!gun || !gun->isActive()) continue;
    if (auto* mech = gun->get<scifimech>()) fn(*mech);
  }
}

void allgunmech::gunflash() {
  eachShownGun([](scifimech& gun) { gun.Doflash(); });
}

void allgunmech::missSound() {
  eachShownGun([](scifimech& gun) { gun.missSound(); });
}

void allgunmech::hitSound() {
  eachShownGun([](scifimech& gun) { gun.hitSound(); });
}

}  // namespace game
