#pragma once
#include "engine/core/Component.h"

namespace sf {
class SceneObject;
}

namespace game {

/// Shows a gun model's parts again at start-up and passes that on to the next model.
class gunreappear : public sf::Component {
 public:
  /// The model whose `gunreappear` is enabled next.
  sf::SceneObject* nerf2 = nullptr;

  void describe(sf::Fields& fields) override;
  void startUp() override;
  /// Switches on the renderer of every direct child, then enables `nerf2`'s `gunreappear`
  /// (whose start-up, when it has not run yet, goes on along the chain).
  void changeit();
};

}  // namespace game
