#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "game/state/SharedState.h"

namespace game {

/// A barrel's main spawner: each call spawns an ordinary fruit, an enemy or the scene's one
/// extra. Both barrels count into one class-wide schedule.
class creater2 : public sf::Component, public creater2Shared {
 public:
  sf::SceneObject* pos = nullptr;
  std::vector<const sf::Template*> my_Objects;
  std::vector<const sf::Template*> enemy_Objects;
  std::vector<const sf::Template*> extra_Objects;
  sf::SceneObject* gameplaycanvas = nullptr;

  void describe(sf::Fields& fields) override;
  void startUp() override;

  void spawn();
  void spawnEnemy();
  void spawnExtra();

 private:
  bool warnedFruit_ = false;
  bool warnedEnemy_ = false;
  bool warnedExtra_ = false;
};

}  // namespace game
