#pragma once
#include "engine/core/Component.h"

namespace game {

/// A moving object that ends when it touches a "destruct" volume.
class power_destroyer : public sf::Component {
 public:
  void triggerContact(sf::SceneObject& other) override;
};

}  // namespace game
