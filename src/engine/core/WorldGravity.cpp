/*
 * Keeps one gravity vector among the engine's services; whichever read or write comes first
 * creates it at the default value, so neither call needs any set-up.
 */
#include "engine/core/WorldGravity.h"

#include <memory>

#include "engine/core/Engine.h"

namespace sf {

namespace {
struct GravitySetting {
  glm::vec3 value = kDefaultWorldGravity;
};

GravitySetting& gravitySetting(Engine& engine) {
  if (auto* s = engine.services().find<GravitySetting>()) return *s;
  return engine.services().set(std::make_unique<GravitySetting>());
}
}  // namespace

glm::vec3 worldGravity(Engine& engine) { return gravitySetting(engine).value; }

void setWorldGravity(Engine& engine, glm::vec3 gravity) { gravitySetting(engine).value = gravity; }

}  // namespace sf
