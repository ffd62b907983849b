#pragma once
#include "engine/core/Component.h"

namespace sf {
class SceneObject;
}

namespace game {

class scifimech;

/// Passes the shooting controllers' flash and sound requests to every shop gun that is shown.
/// With the default gun shown, none is, and nothing happens.
class allgunmech : public sf::Component {
 public:
  sf::SceneObject* scifigun = nullptr;
  sf::SceneObject* goldgun = nullptr;
  sf::SceneObject* pistol = nullptr;
  sf::SceneObject* watergun = nullptr;
  sf::SceneObject* candygun = nullptr;

  void describe(sf::Fields& fields) override;

  void gunflash();
  void missSound();
  void hitSound();

 private:
  template <class F>
  void eachShownGun(F&& fn);
};

}  // namespace game
