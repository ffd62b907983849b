#pragma once
#include "engine/core/Component.h"

namespace sf {
class AudioSource;
struct Template;
}  // namespace sf

namespace game {

/// Cheers, throws confetti and plays the safe sound once, when its object first starts.
class safeeffect : public sf::Component {
 public:
  const sf::Template* confeti = nullptr;
  /// Where the confetti is made.
  sf::SceneObject* pos = nullptr;
  sf::AudioSource* hurray = nullptr;
  sf::AudioSource* safe = nullptr;

  void describe(sf::Fields& fields) override;
  void startUp() override;
};

}  // namespace game
