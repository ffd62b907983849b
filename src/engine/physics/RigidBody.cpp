/*
 * Gives the collider on the same object mass, gravity and velocity through that collider's Bullet
 * body. While that body is dynamic, velocities are read from and written to Bullet; otherwise the
 * stored fields answer. PhysicsWorld copies motion between the two when it rebuilds or detaches
 * the body. Changes to mass, gravity use or enabled state attach the collider again, which
 * rebuilds its body.
 */
#include "engine/physics/RigidBody.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/physics/BulletBody.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace sf {

namespace {
// Bullet treats zero mass as static, so zero and negative masses are raised to this.
constexpr float kMinMass = 0.001f;
}  // namespace

RigidBody::RigidBody(float mass) : mass_(std::max(mass, kMinMass)) {}

Collider* RigidBody::attachedCollider() const { return object().get<Collider>(); }

btRigidBody* RigidBody::dynamicBody() const {
  const Collider* c = attachedCollider();
  if (!isLive() || !c || !c->inWorld() || !c->body_ || !c->body_->dynamic) return nullptr;
  return c->body_->body.get();
}

void RigidBody::setMass(float kilograms) {
  mass_ = std::max(kilograms, kMinMass);
  // Attaching a member saves its current velocity before the rebuild, so a body in flight keeps
  // moving.
  if (Collider* c = attachedCollider(); c && c->inWorld()) c->world_->attach(*c);
}

void RigidBody::setUseGravity(bool on) {
  if (useGravity_ == on) return;
  useGravity_ = on;
  if (Collider* c = attachedCollider(); c && c->inWorld()) c->world_->attach(*c);
}

glm::vec3 RigidBody::velocity() const {
  if (const btRigidBody* b = dynamicBody()) return detail::toGlm(b->getLinearVelocity());
  return velocity_;
}

void RigidBody::setVelocity(glm::vec3 metresPerSecond) {
  velocity_ = metresPerSecond;
  if (btRigidBody* b = dynamicBody()) {
    b->setLinearVelocity(detail::toBt(metresPerSecond));
    // A sleeping body would ignore its new velocity until something woke it.
    b->activate(true);
  }
}

glm::vec3 RigidBody::angularVelocity() const {
  if (const btRigidBody* b = dynamicBody()) return detail::toGlm(b->getAngularVelocity());
  return angularVelocity_;
}

void RigidBody::setAngularVelocity(glm::vec3 radiansPerSecond) {
  angularVelocity_ = radiansPerSecond;
  if (btRigidBody* b = dynamicBody()) {
    b->setAngularVelocity(detail::toBt(radiansPerSecond));
    b->activate(true);
  }
}

void RigidBody::addExplosionForce(float strength, glm::vec3 centre, float radius, float upwardsModifier) {
  btRigidBody* b = dynamicBody();
  if (!b || !(radius > 0.0f)) return;
  const glm::vec3 mass = detail::toGlm(b->getCenterOfMassPosition());
  const float distance = glm::distance(mass, centre);
  if (distance >= radius) return;
  const glm::vec3 from = centre - glm::vec3(0.0f, upwardsModifier, 0.0f);
  const glm::vec3 away = mass - from;
  const float length = glm::length(away);
  if (!(length > 0.0f)) return;  // at the centre itself there is no direction to push in
  // Falls off linearly with distance from the real centre; `upwardsModifier` only changes the
  // direction. Strength 100, radius 10 and distance 4 give 60.
  const float force = strength * (1.0f - distance / radius);
  b->applyCentralForce(detail::toBt(away / length * force));
  b->activate(true);
}

void RigidBody::enabled() {
  if (Collider* c = attachedCollider(); c && c->inWorld()) c->world_->attach(*c);
}

void RigidBody::disabled() {
  // The rebuild first copies Bullet's velocities into the fields, which keep them once the dynamic
  // body is gone.
  if (Collider* c = attachedCollider(); c && c->inWorld()) c->world_->attach(*c);
}

}  // namespace sf
