#pragma once
#include "engine/core/Component.h"
#include "game/state/SharedState.h"

namespace sf {
class SceneObject;
}  // namespace sf

namespace game {

/// From level 4 on, shows the snow in about half of the scene starts.
class weather : public sf::Component, public weatherShared {
 public:
  sf::SceneObject* snow = nullptr;

  void describe(sf::Fields& fields) override;
  void startUp() override;
};

}  // namespace game
