/*
 * Holds a collider's settings and moves it in and out of the scene's PhysicsWorld as its hooks
 * fire. Setters store the value and mark it dirty, and the world rebuilds the Bullet body at its
 * next sync. The world sets `world_` on attach and clears it on detach, so a null `world_` means
 * there is nothing to leave.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Scene.h"
#include "engine/physics/BulletBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace sf {

ColliderShape ColliderShape::sphere(float radius) {
  ColliderShape s;
  s.kind = Kind::Sphere;
  s.radius = radius;
  return s;
}

ColliderShape ColliderShape::box(glm::vec3 halfExtents) {
  ColliderShape s;
  s.kind = Kind::Box;
  s.halfExtents = halfExtents;
  return s;
}

ColliderShape ColliderShape::capsule(float radius, float height) {
  ColliderShape s;
  s.kind = Kind::Capsule;
  s.radius = radius;
  s.height = height;
  return s;
}

Collider::Collider(ColliderShape shape, bool trigger) : shape_(shape), trigger_(trigger) {}

Collider::~Collider() {
  if (world_) world_->detach(*this);
}

void Collider::setShape(const ColliderShape& shape) {
  shape_ = shape;
  dirty_ = true;
}

void Collider::setCenter(glm::vec3 localCenter) {
  center_ = localCenter;
  dirty_ = true;
}

void Collider::setTrigger(bool trigger) {
  if (trigger_ == trigger) return;
  trigger_ = trigger;
  dirty_ = true;
}

bool Collider::isKinematic() const {
  const auto* body = object().get<RigidBody>();
  // A second collider on the object stays kinematic: the body drives only the one
  // `attachedCollider()` returns.
  return !(body && body->isLive() && body->attachedCollider() == this);
}

bool Collider::inWorld() const { return world_ != nullptr; }

void Collider::enabled() { scene().system<PhysicsWorld>().attach(*this); }

void Collider::disabled() {
  if (world_) world_->detach(*this);
}

void Collider::removed() {
  if (world_) world_->detach(*this);
  // Freed only after detach, which still needs the Bullet body to remove it.
  body_.reset();
}

}  // namespace sf
