/*
 * Schedules its object's removal once, then lowers it by a frame-time-scaled step each frame.
 */
#include "game/targets/powermover.h"

#include <glm/vec3.hpp>

#include "engine/core/Scene.h"

namespace game {

void powermover::startUp() { scene().destroy(object(), 10.0f); }

void powermover::frameStep() {
  object().setPosition(object().position() + glm::vec3(0.0f, -speed * deltaTime(), 0.0f));
}

}  // namespace game
