#pragma once

#include "engine/core/Component.h"
#include "game/state/SharedState.h"

namespace game {

/// Pulls a target down the field at the shared `speed` and removes it 10 seconds after its
/// start-up.
class powermover : public sf::Component, public powermoverShared {
 public:
  void startUp() override;
  void frameStep() override;
};

}  // namespace game
