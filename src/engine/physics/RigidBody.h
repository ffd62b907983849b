#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

class btRigidBody;

namespace sf {

class Collider;

/// Makes the Collider on the same object dynamic: Bullet moves it (gravity, collisions,
/// pushes) and writes its position and rotation to the object after every physics step.
/// Moving the object from code teleports the body. Without a Collider it does nothing.
class RigidBody : public Component {
 public:
  /// A dynamic body of `mass` kilograms (clamped to at least 0.001).
  explicit RigidBody(float mass = 1.0f);

  [[nodiscard]] float mass() const { return mass_; }
  /// Changes the mass (clamped to at least 0.001); the velocity is kept.
  void setMass(float kilograms);
  [[nodiscard]] bool useGravity() const { return useGravity_; }
  /// Switches the world gravity on or off for this body.
  void setUseGravity(bool on);

  /// Linear velocity in metres per second (the last value set while outside the world).
  [[nodiscard]] glm::vec3 velocity() const;
  /// Sets the linear velocity (wakes the body).
  void setVelocity(glm::vec3 metresPerSecond);
  /// Angular velocity in radians per second about world axes.
  [[nodiscard]] glm::vec3 angularVelocity() const;
  /// Sets the angular velocity (wakes the body).
  void setAngularVelocity(glm::vec3 radiansPerSecond);

  /// Explosion push, applied once as a force over the next physics step. `strength` is the
  /// force in newtons the body would get at the centre itself; at distance d from `centre`
  /// (to the body's centre of mass) it gets strength × (1 − d / radius), nothing at or beyond
  /// `radius`, so its velocity changes by that force × step seconds / mass. The push points
  /// from `centre` moved down by `upwardsModifier` metres (0: straight from the centre, no
  /// lift) through the body's centre of mass; it adds no spin. No effect outside the world.
  void addExplosionForce(float strength, glm::vec3 centre, float radius, float upwardsModifier = 0.0f);

  /// Makes the object's Collider dynamic.
  void enabled() override;
  /// Hands the object's Collider back to its transform (kinematic).
  void disabled() override;

 private:
  friend class Collider;
  friend class PhysicsWorld;
  [[nodiscard]] Collider* attachedCollider() const;
  // The Bullet body this component drives, while it is in the world.
  [[nodiscard]] btRigidBody* dynamicBody() const;

  float mass_;
  bool useGravity_ = true;
  glm::vec3 velocity_{0.0f};
  glm::vec3 angularVelocity_{0.0f};
};

}  // namespace sf
