#pragma once
#include "engine/core/Component.h"

namespace sf {
class AudioSource;
class SceneObject;
struct Template;
}  // namespace sf

namespace game {

/// One shop gun's muzzle effect and its shot and hit sounds.
class scifimech : public sf::Component {
 public:
  /// Particle effect copied at the muzzle on every shot.
  const sf::Template* Aura = nullptr;
  /// Muzzle point.
  sf::SceneObject* Pos = nullptr;
  sf::SceneObject* gun2 = nullptr;
  sf::AudioSource* missSoundtrack = nullptr;
  sf::AudioSource* hitSoundtrack = nullptr;

  void describe(sf::Fields& fields) override;
  void Doflash();
  void missSound();
  /// The hit and the shot together, hit first.
  void hitSound();

  void startUp() override;
};

}  // namespace game
