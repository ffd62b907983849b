#pragma once
#include "engine/core/Component.h"

namespace game {

/// A confetti effect that removes itself 5 s after it starts.
class confettidestroy : public sf::Component {
 public:
  void startUp() override;
};

}  // namespace game
