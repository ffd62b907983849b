#include "game/shooting/allgunmech.h"

#include <array>

#include "engine/core/SceneObject.h"
#include "game/shooting/scifimech.h"

namespace game {

template <class F>
void allgunmech::eachShownGun(F&& fn) {
  const std::array<sf::SceneObject*, 5> guns{scifigun, goldgun, pistol, watergun, candygun};
  for (sf::SceneObject* gun : guns) {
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
