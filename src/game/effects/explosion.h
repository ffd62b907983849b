#pragma once
#include "engine/core/Component.h"

namespace sf {
struct Template;
}

namespace game {

/// Bursts a fruit: its direct children with rigid bodies are the pieces thrown outward, two
/// splat effects stay where it was, and the fruit goes 1.5 s later. Also ends the fruit when
/// it touches a "destruct" volume.
class explosion : public sf::Component {
 public:
  float minForce = 0.0f;
  float maxForce = 0.0f;
  /// World units.
  float radius = 0.0f;
  const sf::Template* splator = nullptr;
  const sf::Template* splatornew = nullptr;

  void Explode();
  void triggerContact(sf::SceneObject& other) override;
};

}  // namespace game
