#pragma once
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace sf {
class SceneObject;
}

namespace game {
class ShootingController;
}

namespace content::guns {

/// A gun's muzzle flash: each time it is switched on it moves to the muzzle of the model that
/// is shown, takes that model's colour and draws a tracer along the shot that was just fired.
class MuzzleFlash : public sf::Component {
 public:
  struct Look {
    sf::SceneObject* model = nullptr;
    sf::SceneObject* muzzle = nullptr;
    glm::vec4 color{1.0f};
  };

  /// The models of this gun, in gun-number order; the first one shown is used.
  std::vector<Look> looks;
  /// The controller whose last ray the tracer follows.
  const game::ShootingController* shooter = nullptr;
  /// Length of a missed shot's tracer, world units (the field is about 6 wide).
  float missLength = 6.0f;
  /// Seconds a tracer takes to fade.
  float tracerSeconds = 0.12f;

  void describe(sf::Fields& fields) override;
  void enabled() override;
};

}  // namespace content::guns
