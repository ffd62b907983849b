#pragma once
#include "engine/core/Component.h"

namespace sf {
class Label;
class SceneObject;
}  // namespace sf

namespace game {

/// Switches the scene to the special level's set-up: label, colours, bars, night background.
class spacialmechanism : public sf::Component {
 public:
  sf::Label* leveltext = nullptr;
  sf::Label* leveltext2 = nullptr;
  sf::SceneObject* score = nullptr;
  sf::SceneObject* scoring = nullptr;
  sf::SceneObject* healthbar = nullptr;
  sf::SceneObject* spacialbar = nullptr;
  sf::SceneObject* nightbackground = nullptr;
  sf::SceneObject* daybackground = nullptr;

  void describe(sf::Fields& fields) override;
  void mechanism();
};

}  // namespace game
