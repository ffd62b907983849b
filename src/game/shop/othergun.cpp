/*
 * Shows `other` again each frame if something else hid it while this object runs.
 */
#include "game/shop/othergun.h"

#include "engine/core/Fields.h"
#include "engine/core/SceneObject.h"

namespace game {

void othergun::describe(sf::Fields& fields) { fields("other", other); }

void othergun::frameStep() {
  if (other) other->setActive(object().isActive());
}

}  // namespace game
