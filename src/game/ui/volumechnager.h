#pragma once
#include "engine/core/Component.h"

namespace sf {
class Slider;
}

namespace game {

/// Keeps the master volume at the volume slider's value.
class volumechnager : public sf::Component {
 public:
  sf::Slider* slider = nullptr;

  void describe(sf::Fields& fields) override;
  void frameStep() override;
};

}  // namespace game
