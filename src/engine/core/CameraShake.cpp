/*
 * Places the object at a saved rest position plus the current offset each frame, so offsets don't
 * accumulate.
 */
#include "engine/core/CameraShake.h"

#include <glm/vec2.hpp>

#include "engine/core/SceneObject.h"

namespace sf {

void CameraShake::shake(float amplitude, float seconds) {
  // A restart mid-shake keeps the old rest, since the position is already displaced.
  if (!shake_.active()) rest_ = object().position();
  shake_.start(amplitude, seconds);
}

void CameraShake::frameStep() {
  if (!shake_.active()) return;
  const glm::vec2 offset = shake_.step(deltaTime());
  const glm::vec3 right = object().right();
  const glm::vec3 up = object().up();
  object().setPosition(rest_ + right * offset.x + up * offset.y);
}

}  // namespace sf
