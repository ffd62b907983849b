#pragma once
#include "engine/core/Component.h"

namespace sf {
class AudioSource;
struct Template;
}  // namespace sf

namespace game {

/// A glass or ice target: `Brackg` replaces it at once by splats and a broken object.
class brok_glash : public sf::Component {
 public:
  const sf::Template* brokeg = nullptr;
  const sf::Template* splator = nullptr;
  const sf::Template* splatorice = nullptr;
  sf::AudioSource* blastsound = nullptr;

  void describe(sf::Fields& fields) override;
  void Brackg();
};

}  // namespace game
