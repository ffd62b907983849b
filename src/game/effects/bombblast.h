#pragma once
#include "engine/core/Component.h"

namespace sf {
class AudioSource;
struct Template;
}  // namespace sf

namespace game {

/// A bomb the shot must not hit: `bombBlast` plays its blast, leaves its effect and removes it.
class bombblast : public sf::Component {
 public:
  const sf::Template* splator = nullptr;
  sf::AudioSource* blastsound = nullptr;

  void describe(sf::Fields& fields) override;
  void bombBlast();
};

}  // namespace game
