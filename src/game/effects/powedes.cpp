/*
 * Removes its object on contact with a destruct volume and ignores other contacts.
 */
#include "game/effects/powedes.h"

#include "engine/core/Scene.h"
#include "game/effects/EffectSteps.h"

namespace game {

void powedes::triggerContact(sf::SceneObject& other) {
  if (other.tag() == fx::kDestructTag) scene().destroy(object());
}

}  // namespace game
