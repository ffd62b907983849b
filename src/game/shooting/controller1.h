#pragma once
#include <string_view>

#include "game/shooting/ShootingController.h"
#include "game/state/SharedState.h"

namespace game {

/// The shooting controller of the play scene: turns each tap into a shot (see
/// ShootingController), logs the freeze and the thaw, and owns the pace of the run: every
/// frame it holds the speed and the XP value at their floor of 5 and eases `powermover::speed`
/// towards `xp`, moving `randomspawn::producet` the other way.
class controller1 : public ShootingController, public controller1Shared {
 public:
  sf::Animator* hairpin = nullptr;

  using ShootingController::Score;

  void describe(sf::Fields& fields) override;
  void startUp() override;
  void frameStep() override;

 protected:
  void hairpinShot() override;
  void burstFruit(sf::SceneObject& h, explosion& fruit) override;
  void blastBomb(game::bombblast& bomb) override;
  void trace(std::string_view line) override;

 private:
  void paceRegulation();
};

}  // namespace game
