/*
 * Implements the mesh building operations: measuring, merging, painting, moving and shading. Both
 * append overloads and transform go through appendTransformed, which keeps normals perpendicular
 * and faces outward under scaling and mirroring. Bounds are computed afresh from the vertices on
 * each call, so nothing has to be kept in step when the vectors are edited directly.
 */
#include "engine/render/MeshData.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

namespace sf {

void Bounds::add(glm::vec3 p) {
  if (empty) {
    // The first point replaces the zero defaults; otherwise the origin would count as part of the
    // bounds.
    min = max = p;
    empty = false;
    return;
  }
  min = glm::min(min, p);
  max = glm::max(max, p);
}

Bounds MeshData::bounds() const {
  Bounds b;
  for (const Vertex& v : vertices) b.add(v.position);
  return b;
}

namespace {

// A null `color` keeps the source colours and glow, and `glow` is then ignored. `m` must be
// invertible.
void appendTransformed(MeshData& dst, const MeshData& src, const glm::mat4& m, const glm::vec3* color, float glow) {
  const auto base = static_cast<std::uint32_t>(dst.vertices.size());
  // Scaling x by 2 turns the direction (1, 1, 0) into (0.5, 1, 0) before normalizing, which stays
  // perpendicular to the stretched surface.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
  // A mirroring transform flips the winding; swap two indices to keep faces outward.
  const bool mirrored = glm::determinant(glm::mat3(m)) < 0.0f;
  dst.vertices.reserve(dst.vertices.size() + src.vertices.size());
  for (Vertex v : src.vertices) {
    v.position = glm::vec3(m * glm::vec4(v.position, 1.0f));
    const glm::vec3 n = normalMatrix * v.normal;
    const float len = glm::length(n);
    v.normal = len > 0.0f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
    if (color) {
      v.color = *color;
      v.glow = glow;
    }
    dst.vertices.push_back(v);
  }
  dst.indices.reserve(dst.indices.size() + src.indices.size());
  for (std::size_t i = 0; i + 2 < src.indices.size(); i += 3) {
    dst.indices.push_back(base + src.indices[i]);
    // With base 10, triangle 0, 1, 2 becomes 10, 11, 12, or 10, 12, 11 when mirrored.
    dst.indices.push_back(base + src.indices[mirrored ? i + 2 : i + 1]);
    dst.indices.push_back(base + src.indices[mirrored ? i + 1 : i + 2]);
  }
}

}  // namespace

MeshData& MeshData::append(const MeshData& other, const glm::mat4& m) {
  appendTransformed(*this, other, m, nullptr, 0.0f);
  return *this;
}

MeshData& MeshData::append(const MeshData& other, const glm::mat4& m, glm::vec3 color, float glow) {
  appendTransformed(*this, other, m, &color, glow);
  return *this;
}

MeshData& MeshData::paint(glm::vec3 color, float glow) {
  for (Vertex& v : vertices) {
    v.color = color;
    v.glow = glow;
  }
  return *this;
}

MeshData& MeshData::transform(const glm::mat4& m) {
  // Builds into a separate mesh, because appendTransformed reads src's index count while dst's
  // grows.
  MeshData out;
  appendTransformed(out, *this, m, nullptr, 0.0f);
  *this = std::move(out);
  return *this;
}

glm::vec3 MeshData::recenter() {
  const Bounds b = bounds();
  if (b.empty) return glm::vec3(0.0f);
  const glm::vec3 c = b.center();
  for (Vertex& v : vertices) v.position -= c;
  return c;
}

MeshData& MeshData::computeNormals() {
  for (Vertex& v : vertices) v.normal = glm::vec3(0.0f);
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    Vertex& a = vertices[indices[i]];
    Vertex& b = vertices[indices[i + 1]];
    Vertex& c = vertices[indices[i + 2]];
    // Left unnormalized: its length is twice the triangle's area, so larger faces weigh more in
    // the average.
    const glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
    a.normal += n;
    b.normal += n;
    c.normal += n;
  }
  for (Vertex& v : vertices) {
    const float len = glm::length(v.normal);
    // Vertices used by no triangle, or whose faces cancel out, point up.
    v.normal = len > 0.0f ? v.normal / len : glm::vec3(0.0f, 1.0f, 0.0f);
  }
  return *this;
}

// A point is scaled first, then turned about z, x and y, then moved. With translation (1, 0, 0)
// and 90 degrees about y, (0, 0, 1) turns to (1, 0, 0) and lands at (2, 0, 0).
glm::mat4 place(glm::vec3 translation, glm::vec3 eulerDegrees, glm::vec3 scale) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), translation);
  m = glm::rotate(m, glm::radians(eulerDegrees.y), glm::vec3(0, 1, 0));
  m = glm::rotate(m, glm::radians(eulerDegrees.x), glm::vec3(1, 0, 0));
  m = glm::rotate(m, glm::radians(eulerDegrees.z), glm::vec3(0, 0, 1));
  return glm::scale(m, scale);
}

}  // namespace sf
