#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/media/Animator.h"
#include "engine/media/AudioSource.h"
#include "game/state/SharedState.h"

namespace game {

/// The spawn clock: every `producet` seconds one of the two barrels, at random, pops out a
/// target from its spawner (`creater2`, or `Rainingmoney` on the special level).
class randomspawn : public sf::Component, public randomspawnShared {
 public:
  float timer = 0.0f;
  int spawner = 1;
  sf::SceneObject* spawner1 = nullptr;
  sf::SceneObject* spawner2 = nullptr;
  sf::Animator* barrel1 = nullptr;
  sf::Animator* barrel2 = nullptr;
  sf::AudioSource* pop = nullptr;

  void describe(sf::Fields& fields) override;
  void startUp() override;
  void frameStep() override;

  void spawning();
  void spacialspawning();
  void clock();

 private:
  /// Plays `pop`, asks the chosen barrel's `Spawner` for one target and animates that barrel.
  template <class Spawner>
  void fire();
};

}  // namespace game
