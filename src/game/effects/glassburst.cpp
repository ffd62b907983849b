/*
 * Does its whole burst during start-up, so creating the object is the trigger: collider off,
 * gravity set, pieces thrown, removal timed.
 */
#include "game/effects/glassburst.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/effects/EffectSteps.h"

namespace game {

void glassburst::startUp() {
  if (auto* collider = object().get<sf::Collider>()) collider->setEnabled(false);
  // This changes gravity for the other bodies too.
  sf::Physics::setGravity(engine(), {0.0f, -50.0f, 0.0f});
  fx::forEachPiece(object(), [&](sf::RigidBody& piece) {
    fx::throwPiece(*this, piece, minForce, maxForce, radius);
    log().write("explode");
    scene().destroy(object(), fx::kBurstLifetime);
  });
}

}  // namespace game
