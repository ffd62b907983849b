#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "game/state/SharedState.h"

namespace game {

/// A barrel's spawner on the special level: ordinary templates by level band, enemies every
/// 3 to 7 counted spawns. Its extra schedule is set up at start-up but nothing drives it.
class Rainingmoney : public sf::Component, public RainingmoneyShared {
 public:
  sf::SceneObject* pos = nullptr;
  std::vector<const sf::Template*> my_Objects;
  std::vector<const sf::Template*> enemy_Objects;
  std::vector<const sf::Template*> extra_Objects;
  sf::SceneObject* gameplaycanvas = nullptr;

  void describe(sf::Fields& fields) override;
  void startUp() override;
  void frameStep() override;

  void spawn();
  void spawnEnemyS();
  void spawnExtraS();

 private:
  bool warnedOrdinary_ = false;
  bool warnedEnemy_ = false;
  bool warnedExtra_ = false;
};

}  // namespace game
