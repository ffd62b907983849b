/*
 * Binds keys to two buttons; Space goes on both, so one press can fire the two guns together.
 */
#include "game/shooting/GunKeys.h"

#include "engine/ui/Button.h"

namespace game {

void bindGunKeys(sf::Button& leftGun, sf::Button& rightGun) {
  leftGun.addKey(kKeyA);
  leftGun.addKey(kKeyLeft);
  leftGun.addKey(kKeySpace, sf::KeyReach::All);
  rightGun.addKey(kKeyL);
  rightGun.addKey(kKeyRight);
  rightGun.addKey(kKeySpace, sf::KeyReach::All);
}

}  // namespace game
