#include "engine/physics/Physics.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace sf {

namespace {
struct GravitySetting {
  glm::vec3 value = Physics::kDefaultGravity;
};

GravitySetting& gravitySetting(Engine& engine) {
  if (auto* s = engine.services().find<GravitySetting>()) return *s;
  return engine.services().set(std::make_unique<GravitySetting>());
}
}  // namespace

glm::vec3 Physics::gravity(Engine& engine) { return gravitySetting(engine).value; }

void Physics::setGravity(Engine& engine, glm::vec3 gravity) { gravitySetting(engine).value = gravity; }

std::optional<RayHit> Physics::rayCast(Scene& scene, glm::vec3 origin, glm::vec3 direction, float range) {
  if (auto* world = scene.findSystem<PhysicsWorld>()) return world->rayCast(origin, direction, range);
  return std::nullopt;
}

}  // namespace sf
