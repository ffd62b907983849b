#pragma once
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/SceneSystem.h"

namespace sf {

/// Short-lived glowing lines along fired rays; they fade out over their lifetime in game
/// time and are dropped with the scene.
class Tracers : public SceneSystem {
 public:
  struct Tracer {
    glm::vec3 from;
    glm::vec3 to;
    glm::vec4 color;
    double born;
    float seconds;
    float width;
  };

  explicit Tracers(Scene& scene) : SceneSystem(scene) {}

  /// Adds a tracer from `from` to `to` that fades out over `seconds` of game time.
  void add(glm::vec3 from, glm::vec3 to, glm::vec4 color, float seconds, float width = 0.06f);
  /// Adds a tracer to the scene's tracers (the call the game makes on each shot).
  static void add(Scene& scene, glm::vec3 from, glm::vec3 to, glm::vec4 color, float seconds);
  /// Drops the tracers whose time is up at game time `now`; returns the live ones.
  const std::vector<Tracer>& live(double now);
  /// How much of a tracer's life is left at `now`, 1 at birth down to 0.
  [[nodiscard]] static float remaining(const Tracer& t, double now);

 private:
  std::vector<Tracer> tracers_;
};

}  // namespace sf
