#pragma once
#include "engine/core/Component.h"

namespace sf {
class Toggle;
}

namespace game {

/// The vibration switch of the settings panel; the player's switch is saved at once.
class togglescript : public sf::Component {
 public:
  sf::Toggle* mytoggle = nullptr;

  void describe(sf::Fields& fields) override;
  /// Bound to the toggle's value-changed control.
  void toggle();

  void startUp() override;
};

}  // namespace game
