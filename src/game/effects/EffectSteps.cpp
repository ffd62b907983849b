/*
 * Small effect steps shared as free functions, which take the calling component to reach its
 * scene, engine, log and random source. Templates, sounds and the confetti position are optional:
 * a null one skips that step and the rest still runs.
 */
#include "game/effects/EffectSteps.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/media/AudioSource.h"
#include "engine/physics/Collider.h"
#include "game/shooting/vibration.h"
#include "game/state/SharedState.h"

namespace game::fx {

void spawnEffect(sf::Scene& scene, const sf::Template* tpl, glm::vec3 at) {
  if (tpl) scene.instantiate(*tpl, at);
}

void playSound(sf::AudioSource* source) {
  if (source) source->play();
}

void vibrate(const sf::Component& self, std::int64_t milliseconds) { vibration::Vibrate(self.engine(), milliseconds); }

// Prepares a resting piece before pushing it: collider on, gravity on, then a force of random
// strength between minForce and maxForce. The force is centred on the object of self, not on the
// piece.
void throwPiece(const sf::Component& self, sf::RigidBody& piece, float minForce, float maxForce, float radius) {
  // A piece may ride its target with its collider off, out of the physics world, until now.
  if (auto* shape = piece.object().get<sf::Collider>()) shape->setEnabled(true);
  piece.setUseGravity(true);
  const float strength = self.random().range(minForce, maxForce);
  piece.addExplosionForce(strength, self.object().position(), radius);
}

void blastBomb(const sf::Component& bomb, const sf::Template* splator, sf::AudioSource* blastsound) {
  playSound(blastsound);
  spawnEffect(bomb.scene(), splator, bomb.object().position());
  bomb.log().write("bombblast played");
  // Comes last because the steps above still use the bomb's position, scene and log.
  bomb.scene().destroy(bomb.object());
}

void celebrate(const sf::Component& self, const sf::Template* confeti, const sf::SceneObject* pos,
               sf::AudioSource* hurray) {
  playSound(hurray);
  self.log().write("confeti instantiated");
  // Without a position the sound and the log line still happen.
  if (pos) spawnEffect(self.scene(), confeti, pos->position());
}

}  // namespace game::fx
