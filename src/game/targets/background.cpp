#include "game/targets/background.h"

#include <glm/vec3.hpp>

namespace game {

void background::frameStep() {
  if (clouds == nullptr) return;
  clouds->setPosition(object().position() + glm::vec3(-speed * deltaTime(), 0.0f, 0.0f));
}

}  // namespace game
