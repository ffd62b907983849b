#pragma once
#include <optional>

#include <glm/vec3.hpp>

#include "engine/core/ObjRef.h"
#include "engine/core/WorldGravity.h"

namespace sf {

class Collider;
class Engine;
class Scene;
class SceneObject;

/// The nearest solid collider a ray met.
struct RayHit {
  SceneObject* object = nullptr;  // never null in a returned hit; valid until the frame's removals
  ObjRef ref;                     // the same object, as a handle to keep
  Collider* collider = nullptr;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // unit length, facing the ray's origin
  float distance = 0.0f;   // from the origin to `point`
};

/// The game's entry points to physics: world gravity and ray casts.
namespace Physics {

/// Default world gravity, metres per second squared.
inline constexpr glm::vec3 kDefaultGravity = kDefaultWorldGravity;

/// The world gravity of this engine's run (every scene's world uses it): the engine's
/// `worldGravity` setting, which particles fall with too.
[[nodiscard]] glm::vec3 gravity(Engine& engine);
/// Sets the world gravity for the rest of the run: bodies in flight feel it from the next
/// physics step, and every scene loaded later starts with it.
void setGravity(Engine& engine, glm::vec3 gravity);

/// The nearest solid collider along a ray from `origin` in `direction` (need not be unit
/// length) within `range` metres. Triggers, switched-off colliders, inactive objects and
/// objects whose removal was requested are not hit; nor is a collider the ray starts inside.
[[nodiscard]] std::optional<RayHit> rayCast(Scene& scene, glm::vec3 origin, glm::vec3 direction, float range);

}  // namespace Physics

}  // namespace sf
