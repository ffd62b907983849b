#pragma once
#include "engine/core/Component.h"

namespace sf {
class SceneObject;
}

namespace game {

/// Hides its own object in the first frame in which `other` is not active.
class itselfgun : public sf::Component {
 public:
  sf::SceneObject* other = nullptr;

  void describe(sf::Fields& fields) override;
  void frameStep() override;
};

}  // namespace game
