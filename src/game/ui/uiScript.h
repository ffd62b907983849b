#pragma once
#include "engine/core/Component.h"

namespace sf {
class SceneObject;
}

namespace game {

/// The main scene's panels and the claim step: moves between the menu, gameplay, shop and
/// settings panels, and after a won level returns to the menu by reloading for the next level.
class uiScript : public sf::Component {
 public:
  sf::SceneObject* menuCanvas = nullptr;
  sf::SceneObject* gameplayCanvas = nullptr;
  sf::SceneObject* shopcanvas = nullptr;
  sf::SceneObject* settingcanvas = nullptr;
  /// Carries the `GameManager` of the scene.
  sf::SceneObject* GM = nullptr;
  sf::SceneObject* bunchcoin = nullptr;
  /// The shop prompt the level flow may show at scene start.
  sf::SceneObject* storefade = nullptr;
  /// Carries the `MyAdsManager` of the scene.
  sf::SceneObject* adsmanager = nullptr;

  void describe(sf::Fields& fields) override;
  void play();
  void loadshop();
  void loadsetting();
  void back();
  /// Shows the coins; once the count-up has reached the balance the next level follows 2 s
  /// later, and on the special level an interstitial is asked for 1 s later.
  void claim();
  /// Prepares the next level and reloads the scene.
  void menu();
  void quit();

 private:
  void difficultychange();
  void ads();
};

}  // namespace game
