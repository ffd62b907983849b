#include "game/shop/itselfgun.h"

#include "engine/core/SceneObject.h"

namespace game {

void itselfgun::frameStep() {
  if (other && !other->isActive()) object().deactivate();
}

}  // namespace game
