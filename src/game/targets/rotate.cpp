/*
 * Turns by frame time: a 0.02-second frame gives 2 degrees.
 */
#include "game/targets/rotate.h"

#include <glm/vec3.hpp>

#include "engine/core/SceneObject.h"

namespace game {

void rotate::frameStep() {
  i = deltaTime() * 100.0f;
  object().turn(glm::vec3(0.0f, 0.0f, 1.0f), i);
}

}  // namespace game
