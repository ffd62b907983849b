/*
 * Breaks a target into flying pieces when told to, or removes it whole on touching a destruct
 * volume.
 */
#include "game/effects/explosion.h"

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/effects/EffectSteps.h"
#include "game/targets/rotation.h"

namespace game {

void explosion::Explode() {
  fx::vibrate(*this, 45);
  // The whole target stops colliding while its pieces fly.
  if (auto* collider = object().get<sf::Collider>()) collider->setEnabled(false);
  // Gravity is set for the engine, not this object, and stays until another call changes it.
  sf::Physics::setGravity(engine(), {0.0f, -50.0f, 0.0f});
  fx::spawnEffect(scene(), splator, object().position());
  fx::spawnEffect(scene(), splatornew, object().position());
  fx::forEachPiece(object(), [&](sf::RigidBody& piece) {
    if (auto* spin = object().get<rotation>()) spin->setEnabled(false);
    fx::throwPiece(*this, piece, minForce, maxForce, radius);
    // Asked for once per piece, so a target without pieces is not scheduled here.
    scene().destroy(object(), fx::kBurstLifetime);
  });
}

void explosion::triggerContact(sf::SceneObject& other) {
  if (other.tag() == fx::kDestructTag) scene().destroy(object());
}

}  // namespace game
