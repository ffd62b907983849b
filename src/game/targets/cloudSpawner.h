#pragma once

#include "engine/core/Component.h"

namespace game {

/// Marks a cloud spawn place in the scene; it has no behaviour.
class cloudSpawner : public sf::Component {};

}  // namespace game
