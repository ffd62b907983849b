/*
 * Schedules the delayed removal at start-up, so nothing else times it.
 */
#include "game/effects/confettidestroy.h"

#include "engine/core/Scene.h"

namespace game {

void confettidestroy::startUp() { scene().destroy(object(), 5.0f); }

}  // namespace game
