#pragma once
#include "engine/core/Component.h"

namespace game {

/// Marks the snow effect's object; no behaviour.
class snowflask : public sf::Component {};

}  // namespace game
