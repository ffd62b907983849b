#pragma once
#include "engine/core/Component.h"

namespace game {

/// An effect that removes itself 1.5 s after it starts.
class splatordestroy : public sf::Component {
 public:
  void startUp() override;
};

}  // namespace game
