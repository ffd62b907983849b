#pragma once
#include "engine/core/Component.h"

namespace sf {
class SceneObject;
}

namespace game {

/// Keeps a second model shown while its own object is: every frame `other`'s active flag
/// becomes its own (so it never hides `other`; it stops running when its object is hidden).
class othergun : public sf::Component {
 public:
  sf::SceneObject* other = nullptr;

  void describe(sf::Fields& fields) override;
  void frameStep() override;
};

}  // namespace game
