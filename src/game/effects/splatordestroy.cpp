/*
 * Times its own removal from start-up, so its spawner can forget it.
 */
#include "game/effects/splatordestroy.h"

#include "engine/core/Scene.h"

namespace game {

void splatordestroy::startUp() { scene().destroy(object(), 1.5f); }

}  // namespace game
