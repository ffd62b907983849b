#pragma once
// Bullet state behind Collider and PhysicsWorld; only the physics sources include this.
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace sf::detail {

// Collision groups: solid dynamic bodies meet everything; kinematic solids meet dynamic
// bodies and triggers; triggers meet solids only. Rays look for solids only.
inline constexpr int kDynamicGroup = btBroadphaseProxy::DefaultFilter;
inline constexpr int kKinematicGroup = btBroadphaseProxy::KinematicFilter;
inline constexpr int kTriggerGroup = btBroadphaseProxy::SensorTrigger;
inline constexpr int kSolidMask = kDynamicGroup | kKinematicGroup;

inline btVector3 toBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBt(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
inline glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline glm::quat toGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

/// An object's local transform as last seen, one entry per object from the collider's up to
/// its root: when every entry still matches, nothing moved the collider.
struct SeenLink {
  const void* object = nullptr;
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
  friend bool operator==(const SeenLink&, const SeenLink&) = default;
};

/// One collider's Bullet objects.
struct BulletBody {
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btRigidBody> body;
  std::uint64_t id = 0;
  bool dynamic = false;
  glm::vec3 builtScale{0.0f};  // the object's world scale the shape was built for
  // The object's pose as read right after the last sync or write-back: any other value
  // means game code moved it.
  glm::vec3 seenPosition{0.0f};
  glm::quat seenRotation{1.0f, 0.0f, 0.0f, 0.0f};
  std::vector<SeenLink> seenChain;
};

/// The Bullet world and what it is made of.
struct BulletWorld {
  // Bullet preallocates 4096 manifolds and algorithms (3.6 MB a world); past a pool's end it
  // allocates from the heap, so a smaller pool only trims what a scene never touches.
  static btDefaultCollisionConstructionInfo pools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
  }
  btDefaultCollisionConfiguration configuration{pools()};
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
};

}  // namespace sf::detail
