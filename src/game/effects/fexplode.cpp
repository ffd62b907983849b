/*
 * Switches gravity off for the pieces at start-up, and relies on `throwPiece` to switch it on
 * again when they are thrown.
 */
#include "game/effects/fexplode.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "game/effects/EffectSteps.h"

namespace game {

void fexplode::startUp() {
  fx::forEachPiece(object(), [](sf::RigidBody& piece) { piece.setUseGravity(false); });
}

void fexplode::Fexplode() {
  log().write("Fexplode called");
  // Replaces the engine's gravity, including the stronger -50 that `explosion` and `glassburst`
  // set.
  sf::Physics::setGravity(engine(), {0.0f, -20.0f, 0.0f});
  fx::forEachPiece(object(), [&](sf::RigidBody& piece) {
    fx::throwPiece(*this, piece, minForce, maxForce, radius);
    log().write("explodede by force");
    scene().destroy(object(), fx::kBurstLifetime);
  });
}

}  // namespace game
