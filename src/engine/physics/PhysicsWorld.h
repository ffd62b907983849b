#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/ObjRef.h"
#include "engine/core/SceneSystem.h"
#include "engine/physics/Physics.h"

class btDiscreteDynamicsWorld;

namespace sf {

class Collider;
class RigidBody;
namespace detail {
struct BulletWorld;
}

/// The scene's Bullet world (`scene.system<PhysicsWorld>()`): holds every live Collider,
/// steps once per fixed step and answers ray casts and pointer picks.
///
/// A fixed step: kinematic colliders take their objects' transforms, Bullet steps by exactly
/// dt (one substep), dynamic bodies write their pose to their objects, then the trigger
/// contacts that began in the step are handed out: for each new overlap of a collider with a
/// trigger, first the collider's object then the trigger's get `triggerContact(other)`. The
/// overlaps are the real shapes after the step, not bounding boxes; pairs of one step go out
/// in the order their colliders joined. Contacts are per collider pair: two triggers never
/// contact each other, nor do two colliders of one object; a collider that left the world
/// (switched off, deactivated) and comes back overlapping starts a new contact. A pair is
/// checked just before it is handed out: when either object
/// was deactivated, switched off or had its removal requested (also by an earlier contact's
/// handler in the same step), the pair is dropped.
class PhysicsWorld : public SceneSystem {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;

  /// Syncs kinematic colliders, steps Bullet by `dt`, writes dynamic bodies back, then hands
  /// out the trigger contacts that began in this step.
  void fixedUpdate(float dt) override;
  /// The object of the nearest solid collider under a window pixel, seen from the scene's
  /// main camera; nullptr without a camera, outside the viewport or over empty space.
  SceneObject* pick(glm::vec2 windowPos) override;
  /// After the UI (which picks at 0).
  [[nodiscard]] int pickOrder() const override { return 100; }

  /// See `Physics::rayCast`.
  [[nodiscard]] std::optional<RayHit> rayCast(glm::vec3 origin, glm::vec3 direction, float range);

  /// Number of colliders now in the Bullet world.
  [[nodiscard]] std::size_t colliderCount() const { return members_.size(); }
  /// Number of collision objects Bullet itself holds (equal to `colliderCount()` unless one leaked).
  [[nodiscard]] std::size_t bulletObjectCount() const;
  /// The Bullet world itself, read-only, as it stands now (for benchmarks that copy it).
  [[nodiscard]] const btDiscreteDynamicsWorld& bulletWorld() const;

  /// Brings `collider` into the world (or rebuilds it there); called by its hooks.
  void attach(Collider& collider);
  /// Takes `collider` out of the world; its overlaps end. Harmless when it is not in.
  void detach(Collider& collider);

 private:
  struct Pair {
    std::uint64_t a, b;  // collider ids, a < b
    friend auto operator<=>(const Pair&, const Pair&) = default;
  };
  struct Contact {
    Pair ids;
    ObjRef first, second;  // the collider's object, then the trigger's
  };

  // Now: moved bodies' broadphase bounds follow at once (for a query); ByStep: the step's own
  // bounds pass, which covers every body, brings them up to date.
  enum class Bounds : std::uint8_t { Now, ByStep };
  void syncAll(Bounds bounds);
  void rebuild(Collider& c);
  void keepMotion(Collider& c);
  void applyGravity();
  void writeBack();
  void collectContacts();
  void deliverContacts();
  [[nodiscard]] bool takesPart(const Collider& c) const;
  [[nodiscard]] Collider* memberById(std::uint64_t id) const;

  std::unique_ptr<detail::BulletWorld> bullet_;
  std::vector<Collider*> members_;  // in joining order
  std::unordered_map<std::uint64_t, Collider*> byId_;
  std::vector<Pair> overlaps_;  // trigger overlaps after the last step, sorted
  std::vector<Pair> touching_;  // this step's, built in place
  std::vector<Contact> pending_;
  std::uint64_t nextId_ = 1;
  glm::vec3 appliedGravity_;
};

}  // namespace sf
