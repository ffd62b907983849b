/*
 * Adds a random start angle, so objects sharing a speed need not turn in step, then spins by frame
 * time.
 */
#include "game/targets/rotation.h"

#include <glm/vec3.hpp>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"

namespace game {

void rotation::startUp() {
  incr = random().range(0.0f, 360.0f);
  object().turn(glm::vec3(0.0f, 1.0f, 0.0f), incr);
}

void rotation::frameStep() { object().turn(glm::vec3(0.0f, 1.0f, 0.0f), speed * deltaTime()); }

}  // namespace game
