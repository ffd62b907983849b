#pragma once
#include "engine/core/Component.h"

namespace sf {
class Animator;
class SceneObject;
}  // namespace sf

namespace game {

/// The level-complete sequence (spawning stops, barrels and guns play, the unlock step, the
/// juice box, the win panel) and, at start-up, the unlock item of the current stage.
class levelup : public sf::Component {
 public:
  sf::SceneObject* randomspawner = nullptr;
  sf::Animator* barrel1 = nullptr;
  sf::Animator* barrel2 = nullptr;
  sf::Animator* nerf1 = nullptr;
  sf::Animator* nerf2 = nullptr;
  sf::SceneObject* gameplaycanvas = nullptr;
  sf::SceneObject* juicebox = nullptr;
  sf::SceneObject* spacailup = nullptr;
  sf::SceneObject* levelupcanvas = nullptr;
  sf::SceneObject* orange = nullptr;
  sf::SceneObject* grapes = nullptr;
  sf::SceneObject* pineapple = nullptr;
  sf::SceneObject* guava = nullptr;
  sf::SceneObject* papaya = nullptr;
  /// Carries the `unlockbar` whose bars the sequence fills.
  sf::SceneObject* unlockfillbargraphic = nullptr;
  sf::SceneObject* spacialimage = nullptr;
  sf::SceneObject* scoring = nullptr;

  void describe(sf::Fields& fields) override;
  void startUp() override;

  void newopen();
  void newobjset();
  /// Starts the sequence: spawning stops now, the rest follows by delayed calls.
  void levelupgunanim();
  void levelupplay();
  void juice();
  void unlockfillbar();

 private:
  void levelupcanvascall();
};

}  // namespace game
