#pragma once
#include "engine/core/Component.h"

namespace sf {
class Animator;
class Label;
class Slider;
}  // namespace sf

namespace game {

/// The level label and the juice bar: a slider that climbs towards the level's fruit hits and
/// is the level bar the level flow watches.
class juicebar : public sf::Component {
 public:
  sf::Label* leveltext = nullptr;
  sf::Slider* juiceslider = nullptr;
  /// The shown fill; starts at its scene value.
  float value = 0.0f;
  sf::Animator* juice = nullptr;

  void describe(sf::Fields& fields) override;
  void startUp() override;
  void frameStep() override;
};

}  // namespace game
