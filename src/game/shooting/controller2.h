#pragma once
#include "game/shooting/ShootingController.h"

namespace game {

/// A second gun's shooting controller: the same tap as `controller1` on `controller1`'s shared
/// values, with "hairpin2" on `hairpin2`, its own orders of a fruit and a bomb hit, and no log.
/// It neither resets the score, nor holds the floors, nor regulates the pace: a scene using it
/// relies on its `controller1` for those.
class controller2 : public ShootingController {
 public:
  sf::Animator* hairpin2 = nullptr;

  void describe(sf::Fields& fields) override;
  void frameStep() override;

 protected:
  void hairpinShot() override;
  void burstFruit(sf::SceneObject& h, explosion& fruit) override;
  void blastBomb(game::bombblast& bomb) override;
};

}  // namespace game
