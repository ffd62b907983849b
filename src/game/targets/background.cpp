/*
 * Places the clouds relative to this object every frame, so the shift does not accumulate between
 * frames.
 */
#include "game/targets/background.h"

#include "engine/core/Fields.h"
#include <glm/vec3.hpp>

namespace game {

void background::describe(sf::Fields& fields) { fields("clouds", clouds); }

void background::frameStep() {
  if (clouds == nullptr) return;
  clouds->setPosition(object().position() + glm::vec3(-speed * deltaTime(), 0.0f, 0.0f));
}

}  // namespace game
