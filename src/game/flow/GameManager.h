#pragma once
#include <limits>

#include "engine/core/Component.h"
#include "game/state/SharedState.h"

namespace sf {
class Animator;
class Label;
class SceneObject;
class Slider;
}  // namespace sf

namespace game {

/// Runs one level in the game scene: loads the progress at start-up and prepares the scene,
/// watches the level bar, moves on to the next level, ends a failed run and retries or resumes it.
class GameManager : public sf::Component, public GameManagerShared {
 public:
  /// The level bar: its max value is the fruit hits that complete the level.
  sf::Slider* healthbar = nullptr;
  sf::SceneObject* levelupobj = nullptr;  // carries the `levelup` that plays the sequence
  sf::SceneObject* levelupsc = nullptr;   // carries the `levelup` whose unlock display is prepared
  sf::Label* leveltext = nullptr;
  sf::SceneObject* SaveLoad = nullptr;          // carries the `SaveLoad` component
  sf::SceneObject* spacialmechanism = nullptr;  // carries the `spacialmechanism` component
  sf::SceneObject* storefade = nullptr;
  sf::Animator* store = nullptr;
  sf::SceneObject* gameplaymenu = nullptr;
  sf::SceneObject* faildmenu = nullptr;
  sf::SceneObject* controller = nullptr;
  sf::Animator* gunholder1 = nullptr;
  sf::Animator* gunholder2 = nullptr;
  bool levelupcall = false;

  void describe(sf::Fields& fields) override;
  /// Before every other start-up of the scene: the save load comes first.
  [[nodiscard]] int executionOrder() const override { return std::numeric_limits<int>::min(); }
  void startUp() override;
  void frameStep() override;

  void spacialLevel();
  void Reload();
  void resetvalues();
  void increaseice();
  void increasehealthbar();
  void increaseEnemy();
  void EndGame();
  void failedReload();
  void resume();

  /// The level-complete sequence has started in this scene (a failed run can no longer end it).
  [[nodiscard]] bool levelComplete() const { return levelComplete_; }

 private:
  void level1();
  void fillvaluefix();
  void newopen();
  void autoOpen();
  void showbanner();
  void levelup();
  void endit();

  bool levelComplete_ = false;
};

}  // namespace game
