#pragma once
#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace sf {

class PhysicsWorld;
class RigidBody;
namespace detail {
struct BulletBody;
}

/// The size of a collider in its object's local space (before the object's world scale).
struct ColliderShape {
  enum class Kind : std::uint8_t { Sphere, Box, Capsule };
  Kind kind = Kind::Sphere;
  float radius = 0.5f;          // sphere, capsule
  glm::vec3 halfExtents{0.5f};  // box
  float height = 2.0f;          // capsule: end to end, caps included, along local Y

  /// A sphere of that radius.
  static ColliderShape sphere(float radius);
  /// A box of those half extents.
  static ColliderShape box(glm::vec3 halfExtents);
  /// A capsule along local Y: `height` is end to end, caps included (at least 2 × radius).
  static ColliderShape capsule(float radius, float height);
};

/// A collision shape on its object, in the scene's PhysicsWorld while the component is live
/// (switching it off with `setEnabled(false)` takes it out: no rays, no contacts). Solid
/// colliders are hit by rays and collide; triggers are not hit by rays and report
/// `triggerContact` when a collider starts to overlap them. Without a live RigidBody on the
/// same object it is kinematic: it follows its object's transform.
class Collider : public Component {
 public:
  /// A collider of `shape`, solid or a trigger.
  explicit Collider(ColliderShape shape = ColliderShape::sphere(0.5f), bool trigger = false);
  ~Collider() override;

  [[nodiscard]] const ColliderShape& shape() const { return shape_; }
  /// Replaces the shape; takes effect before the next physics step or query.
  void setShape(const ColliderShape& shape);
  /// Offset of the shape's centre from the object's origin, in local space (scaled with it).
  [[nodiscard]] glm::vec3 center() const { return center_; }
  /// Moves the shape's centre; takes effect before the next physics step or query.
  void setCenter(glm::vec3 localCenter);
  [[nodiscard]] bool isTrigger() const { return trigger_; }
  /// Makes it a trigger (true) or solid (false); takes effect before the next step or query.
  void setTrigger(bool trigger);
  /// True while no live RigidBody drives it (its transform moves it).
  [[nodiscard]] bool isKinematic() const;
  /// True while it takes part in the physics world (live, object not on its way out).
  [[nodiscard]] bool inWorld() const;

  /// Joins the scene's physics world.
  void enabled() override;
  /// Leaves the physics world.
  void disabled() override;
  /// Leaves the physics world and frees its Bullet objects.
  void removed() override;

 private:
  friend class PhysicsWorld;
  friend class RigidBody;

  ColliderShape shape_;
  glm::vec3 center_{0.0f};
  bool trigger_ = false;
  bool dirty_ = true;  // shape, centre or kind changed since the Bullet body was built
  std::unique_ptr<detail::BulletBody> body_;
  PhysicsWorld* world_ = nullptr;  // set while in the world
};

}  // namespace sf
