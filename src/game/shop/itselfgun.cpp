/*
 * Only ever hides its object; an unset `other` leaves it as it is.
 */
#include "game/shop/itselfgun.h"

#include "engine/core/Fields.h"
#include "engine/core/SceneObject.h"

namespace game {

void itselfgun::describe(sf::Fields& fields) { fields("other", other); }

void itselfgun::frameStep() {
  if (other && !other->isActive()) object().deactivate();
}

}  // namespace game
