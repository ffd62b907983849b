/*
 * Works out scale and opacity afresh from the component's age, both at start-up and on each frame,
 * so no error builds up.
 */
#include "content/effects/FadeOut.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"

namespace content {

void FadeOut::startUp() {
  // Read the rest scale before `apply` overwrites it, or the factors would multiply twice.
  rest_ = object().localScale();
  apply();
}

void FadeOut::frameStep() {
  age_ += deltaTime();
  apply();
}

void FadeOut::apply() {
  // A duration of zero or less goes straight to the end state instead of dividing by zero.
  const float t = seconds > 0.0f ? std::clamp(age_ / seconds, 0.0f, 1.0f) : 1.0f;
  object().setLocalScale(rest_ * glm::mix(fromScale, toScale, t));
  if (auto* r = object().get<sf::Renderer>()) {
    glm::vec4 tint = r->tint();
    tint.w = glm::mix(fromOpacity, toOpacity, t);
    r->setTint(tint);
  }
}

}  // namespace content
