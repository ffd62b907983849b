/*
 * Forwards gravity calls to the engine-wide setting and ray casts to the scene's PhysicsWorld.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace sf {

glm::vec3 Physics::gravity(Engine& engine) { return worldGravity(engine); }

void Physics::setGravity(Engine& engine, glm::vec3 gravity) { setWorldGravity(engine, gravity); }

std::optional<RayHit> Physics::rayCast(Scene& scene, glm::vec3 origin, glm::vec3 direction, float range) {
  // A scene without a PhysicsWorld has no colliders, so the ray misses.
  if (auto* world = scene.findSystem<PhysicsWorld>()) return world->rayCast(origin, direction, range);
  return std::nullopt;
}

}  // namespace sf
