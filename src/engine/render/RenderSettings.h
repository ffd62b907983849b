#pragma once
#include <glm/vec3.hpp>

#include "engine/core/SceneSystem.h"
#include "engine/render/Material.h"

namespace sf {

/// The backdrop and light of a scene: a vertical sky gradient (with stars at night) and the
/// hemisphere ambient the toon shader mixes in.
struct Sky {
  glm::vec3 top = rgb(0x8FD3FF);
  glm::vec3 bottom = rgb(0xFFF4D6);
  float stars = 0.0f;  // 0: none, 1: a full night sky
  glm::vec3 ambientSky = rgb(0xBFE4FF);
  glm::vec3 ambientGround = rgb(0x8A7A5A);
  glm::vec3 light = glm::vec3(1.0f, 0.97f, 0.9f);

  /// The day look: light blue to cream.
  static Sky day() { return {}; }
  /// The night look: deep blue, stars, cooler light.
  static Sky night() {
    return {rgb(0x141A3A), rgb(0x2C2F6B), 1.0f, rgb(0x5A64B0), rgb(0x2A2440), glm::vec3(0.85f, 0.88f, 1.0f)};
  }
};

/// Per-scene drawing settings the content picks (the sky); dropped with the scene.
class RenderSettings : public SceneSystem {
 public:
  explicit RenderSettings(Scene& scene) : SceneSystem(scene) {}
  Sky sky;
};

}  // namespace sf
