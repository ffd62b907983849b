#pragma once
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace sf {

/// One vertex of a mesh: position and unit normal in the mesh's space, a colour that
/// multiplies the material's, and a glow in [0, 1] (1: the vertex ignores lighting).
struct Vertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::vec3 color{1.0f};
  float glow = 0.0f;
};

/// Axis-aligned bounds of a mesh; empty until a point is added.
struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
  bool empty = true;

  /// Grows the bounds to hold `p`.
  void add(glm::vec3 p);
  [[nodiscard]] glm::vec3 center() const { return (min + max) * 0.5f; }
  [[nodiscard]] glm::vec3 size() const { return max - min; }
};

/// CPU-side triangle mesh (counter-clockwise front faces). Values, cheap to build and copy
/// at start-up; the drawing code uploads it to the GPU when it is first drawn.
struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;

  [[nodiscard]] std::size_t triangleCount() const { return indices.size() / 3; }
  [[nodiscard]] Bounds bounds() const;

  /// Appends `other` transformed by `transform` (normals by its inverse transpose); keeps
  /// the appended vertices' colours.
  MeshData& append(const MeshData& other, const glm::mat4& transform = glm::mat4(1.0f));
  /// Appends `other` transformed, painting every appended vertex `color` with `glow`.
  MeshData& append(const MeshData& other, const glm::mat4& transform, glm::vec3 color, float glow = 0.0f);
  /// Sets every vertex's colour (and glow).
  MeshData& paint(glm::vec3 color, float glow = 0.0f);
  /// Transforms every vertex in place.
  MeshData& transform(const glm::mat4& m);
  /// Moves the vertices so the bounds' centre is the origin; returns the old centre.
  glm::vec3 recenter();
  /// Recomputes smooth normals from the triangles (shared vertices average their faces).
  MeshData& computeNormals();
};

/// Transform helpers for building meshes: translation, rotation by degrees about an axis,
/// and scale, in that order (T * R * S).
[[nodiscard]] glm::mat4 place(glm::vec3 translation, glm::vec3 eulerDegrees = glm::vec3(0.0f),
                              glm::vec3 scale = glm::vec3(1.0f));

}  // namespace sf
