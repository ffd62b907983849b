#pragma once
#include "engine/core/Component.h"

namespace sf {
class AudioSource;
struct Template;
}  // namespace sf

namespace game {

/// A bomb for the scene content to blast; the same blast as `bombblast`.
class bomb : public sf::Component {
 public:
  const sf::Template* splator = nullptr;
  sf::AudioSource* blastsound = nullptr;

  void describe(sf::Fields& fields) override;
  void bombBlast();
};

}  // namespace game
