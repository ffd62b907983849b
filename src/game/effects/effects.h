#pragma once
#include "engine/core/Component.h"

namespace game {

/// Marks an effect object; no behaviour.
class effects : public sf::Component {};

}  // namespace game
