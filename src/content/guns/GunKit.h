#pragma once
#include <array>
#include <cstddef>

#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace content::guns {

/// The guns' templates, kept for as long as the scene: the ice that covers a frozen gun and
/// the five shop guns' muzzle effects.
class GunKit : public sf::Component {
 public:
  /// Shards per layer of ice.
  static constexpr std::size_t kIceLayers = 5;

  GunKit();

  /// The ice a freeze puts on its gun five times over (an `fexplode` with rigid-body shards).
  /// Each copy in a row of five takes the next layer, so the five cover the gun together and
  /// every thawing tap knocks one layer off; the first layer is the one that bursts.
  sf::Template ice;
  /// Muzzle effects of the shop guns, by gun number - 1 (sci-fi, gold, pistol, water, candy).
  std::array<sf::Template, 5> auras;

 private:
  void buildIce(sf::SceneObject& root);

  std::size_t iceCopies_ = 0;
};

}  // namespace content::guns
