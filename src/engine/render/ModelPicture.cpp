/*
 * Collects the drawn parts of an object tree and computes a camera that fits them into a picture.
 * `of` takes a snapshot of handles, tints and root-relative matrices, so later moves in the scene
 * do not change the picture. `frame` walks the vertices twice: once in root space to place the
 * eye, then in view space to size the orthographic box.
 */
#include "engine/render/ModelPicture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include "engine/core/SceneObject.h"
#include "engine/render/MeshData.h"
#include "engine/render/Renderer.h"

namespace sf {

ModelPicture ModelPicture::of(const SceneObject& root, glm::ivec2 size, glm::vec3 viewDirection) {
  ModelPicture picture;
  picture.size = size;
  picture.viewDirection = viewDirection;
  // Cancels the root's own placement: the root's parts get the identity, whatever its position in
  // the world.
  const glm::mat4 toRoot = glm::inverse(root.worldMatrix());
  const std::function<void(const SceneObject&)> visit = [&](const SceneObject& obj) {
    for (const auto& c : obj.components()) {
      if (const auto* r = dynamic_cast<const Renderer*>(c.get())) {
        picture.parts.push_back({r->mesh(), r->material(), toRoot * obj.worldMatrix(), r->tint()});
      }
    }
    for (const SceneObject* child : obj.children()) visit(*child);
  };
  visit(root);
  return picture;
}

ModelPicture::View ModelPicture::frame() const {
  glm::vec3 lo(std::numeric_limits<float>::max());
  glm::vec3 hi(std::numeric_limits<float>::lowest());
  for (const Part& p : parts) {
    const MeshData* mesh = meshes().get(p.mesh);
    if (!mesh) continue;
    for (const Vertex& v : mesh->vertices) {
      const glm::vec3 w(p.model * glm::vec4(v.position, 1.0f));
      lo = glm::min(lo, w);
      hi = glm::max(hi, w);
    }
  }
  // No vertex was found, so lo and hi still hold their inverted start values; use a point at the
  // origin.
  if (lo.x > hi.x) lo = hi = glm::vec3(0.0f);
  const glm::vec3 centre = (lo + hi) * 0.5f;
  // The minimum keeps the eye apart from the centre for a model without extent.
  const float reach = std::max(glm::length(hi - lo), 1e-3f);
  const glm::vec3 dir = glm::normalize(glm::length(viewDirection) > 0.0f ? viewDirection : glm::vec3(0, 0, 1));
  // lookAt needs an up vector that is not parallel to the view, so near-vertical views use -z.
  const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, -1) : glm::vec3(0, 1, 0);
  View v;
  // The corners lie within half of `reach` from the centre, so the whole model is in front of the
  // eye.
  v.eye = centre + dir * reach * 2.0f;
  const glm::mat4 view = glm::lookAt(v.eye, centre, up);

  // The model's extent on the picture plane, widened to the picture's aspect.
  glm::vec3 vlo(std::numeric_limits<float>::max());
  glm::vec3 vhi(std::numeric_limits<float>::lowest());
  for (const Part& p : parts) {
    const MeshData* mesh = meshes().get(p.mesh);
    if (!mesh) continue;
    for (const Vertex& vert : mesh->vertices) {
      const glm::vec3 e(view * p.model * glm::vec4(vert.position, 1.0f));
      vlo = glm::min(vlo, e);
      vhi = glm::max(vhi, e);
    }
  }
  if (vlo.x > vhi.x) vlo = vhi = glm::vec3(0.0f);
  const glm::vec2 mid = (glm::vec2(vlo) + glm::vec2(vhi)) * 0.5f;
  // A half extent of 0.44 with margin 0.06 becomes 0.44 / 0.88 = 0.5, leaving 6% free on each
  // side. `margin` must stay below 0.5.
  glm::vec2 half = glm::max((glm::vec2(vhi) - glm::vec2(vlo)) * 0.5f, glm::vec2(1e-3f)) / (1.0f - 2.0f * margin);
  const float aspect = static_cast<float>(std::max(size.x, 1)) / static_cast<float>(std::max(size.y, 1));
  // Only the side that is too short grows, so nothing is cropped: at aspect 2, (1, 1) becomes (2,
  // 1) and (3, 1) becomes (3, 1.5).
  half = half.x / half.y > aspect ? glm::vec2(half.x, half.x / aspect) : glm::vec2(half.y * aspect, half.y);
  // View space looks along -z, so the nearest vertex has the largest z: z from -5 to -3 gives near
  // 2 and far 6. The extra unit keeps the depth range open for flat models.
  const glm::mat4 proj = glm::ortho(mid.x - half.x, mid.x + half.x, mid.y - half.y, mid.y + half.y, -vhi.z - 1.0f,
                                    -vlo.z + 1.0f);
  v.viewProjection = proj * view;
  return v;
}

}  // namespace sf
