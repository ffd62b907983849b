#pragma once
#include "engine/core/Component.h"

namespace sf {
class AudioSource;
struct Template;
}  // namespace sf

namespace game {

/// Cheers and throws confetti once, when its object first starts.
class confetistarter : public sf::Component {
 public:
  const sf::Template* confeti = nullptr;
  /// Where the confetti is made.
  sf::SceneObject* pos = nullptr;
  sf::AudioSource* hurray = nullptr;

  void describe(sf::Fields& fields) override;
  void startUp() override;
};

}  // namespace game
