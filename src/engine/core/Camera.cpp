/*
 * Computes view and projection matrices afresh on each call from the object's pose and the lens
 * fields, so a moved camera needs no update step. Picking and projecting use the same two matrices
 * in opposite directions, and both flip y because window pixels count downwards.
 */
#include "engine/core/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Scene.h"

namespace sf {

glm::mat4 Camera::view() const {
  const glm::vec3 eye = object().position();
  const glm::quat rot = object().rotation();
  return glm::lookAt(eye, eye - rot * glm::vec3(0, 0, 1), rot * glm::vec3(0, 1, 0));
}

glm::mat4 Camera::projection(float aspect) const {
  return glm::perspective(glm::radians(fovY), aspect, nearPlane, farPlane);
}

Ray Camera::screenRay(glm::vec2 windowPos, glm::vec4 viewport) const {
  // With viewport (0, 0, 1080, 1920), pixel (540, 480) gives ndcX 0 and ndcY 0.5.
  const float ndcX = (windowPos.x - viewport.x) / viewport.z * 2.0f - 1.0f;
  const float ndcY = 1.0f - (windowPos.y - viewport.y) / viewport.w * 2.0f;
  const glm::mat4 inv = glm::inverse(projection(viewport.z / viewport.w) * view());
  glm::vec4 nearPt = inv * glm::vec4(ndcX, ndcY, -1.0f, 1.0f);
  glm::vec4 farPt = inv * glm::vec4(ndcX, ndcY, 1.0f, 1.0f);
  // Unprojected points are homogeneous; without dividing by w their difference would not be the
  // ray's direction.
  nearPt /= nearPt.w;
  farPt /= farPt.w;
  return {glm::vec3(nearPt), glm::normalize(glm::vec3(farPt - nearPt))};
}

glm::vec2 Camera::worldToScreen(glm::vec3 world, glm::vec4 viewport) const {
  glm::vec4 clip = projection(viewport.z / viewport.w) * view() * glm::vec4(world, 1.0f);
  clip /= clip.w;
  return {viewport.x + (clip.x * 0.5f + 0.5f) * viewport.z, viewport.y + (0.5f - clip.y * 0.5f) * viewport.w};
}

Camera* Camera::main(const Scene& scene) {
  Camera* found = nullptr;
  scene.forEachObject([&](SceneObject& o) {
    // The walk visits the remaining objects too, so this keeps the first match.
    if (found) return;
    if (auto* cam = o.get<Camera>(); cam && cam->isLive()) found = cam;
  });
  return found;
}

}  // namespace sf
