/*
 * Ends its object when the touched volume carries the destruct tag, ignoring other tags.
 */
#include "game/effects/power_destroyer.h"

#include "engine/core/Scene.h"
#include "game/effects/EffectSteps.h"

namespace game {

void power_destroyer::triggerContact(sf::SceneObject& other) {
  if (other.tag() == fx::kDestructTag) scene().destroy(object());
}

}  // namespace game
