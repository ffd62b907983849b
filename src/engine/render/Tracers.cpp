/*
 * Keeps a list of timed lines, each stamped with the game clock when added. An expired line stays
 * in the list until live() is called with a later time.
 */
#include "engine/render/Tracers.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace sf {

void Tracers::add(glm::vec3 from, glm::vec3 to, glm::vec4 color, float seconds, float width) {
  // A zero lifetime would make remaining() divide by zero.
  if (seconds <= 0.0f) return;
  tracers_.push_back({from, to, color, scene().engine().time().now(), seconds, width});
}

void Tracers::add(Scene& scene, glm::vec3 from, glm::vec3 to, glm::vec4 color, float seconds) {
  scene.system<Tracers>().add(from, to, color, seconds);
}

const std::vector<Tracers::Tracer>& Tracers::live(double now) {
  std::erase_if(tracers_, [now](const Tracer& t) { return remaining(t, now) <= 0.0f; });
  return tracers_;
}

float Tracers::remaining(const Tracer& t, double now) {
  // Born at 10 with 2 seconds to live, a tracer has 0.25 left at 11.5.
  const double left = 1.0 - (now - t.born) / static_cast<double>(t.seconds);
  return static_cast<float>(std::clamp(left, 0.0, 1.0));
}

}  // namespace sf
