#pragma once
#include "engine/core/Component.h"

namespace sf {
class AudioSource;
}

namespace game {

/// The breaking sound of an extra target, played by the shot that hits it.
class soundforextra : public sf::Component {
 public:
  sf::AudioSource* sound = nullptr;

  void describe(sf::Fields& fields) override;
  void breaksound();
};

}  // namespace game
