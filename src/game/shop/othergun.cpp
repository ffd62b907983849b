#include "game/shop/othergun.h"

#include "engine/core/SceneObject.h"

namespace game {

void othergun::frameStep() {
  if (other) other->setActive(object().isActive());
}

}  // namespace game
