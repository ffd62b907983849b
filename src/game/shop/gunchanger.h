#pragma once
#include "engine/core/Component.h"

namespace sf {
class SceneObject;
}

namespace game {

/// Hides a gun model's parts at start-up and passes that on to the next model.
class gunchanger : public sf::Component {
 public:
  /// The model whose `gunchanger` is enabled next.
  sf::SceneObject* nerf2 = nullptr;

  void describe(sf::Fields& fields) override;
  void startUp() override;
  /// Switches off the renderer of every direct child, then enables `nerf2`'s `gunchanger`
  /// (whose start-up, when it has not run yet, goes on along the chain).
  void changeit();
};

}  // namespace game
