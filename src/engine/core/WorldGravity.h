#pragma once
#include <glm/vec3.hpp>

namespace sf {

class Engine;

/// Default world gravity, metres per second squared.
inline constexpr glm::vec3 kDefaultWorldGravity{0.0f, -9.81f, 0.0f};

/// The world gravity of this engine's run, one setting for everything that falls: the physics
/// world applies it to its bodies, particles fall with it. Scene loads keep it.
[[nodiscard]] glm::vec3 worldGravity(Engine& engine);
/// Sets the world gravity for the rest of the run; every reader sees it from its next step.
void setWorldGravity(Engine& engine, glm::vec3 gravity);

}  // namespace sf
