#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/MeshData.h"

namespace sf {

/// A half space: the points p with dot(normal, p) <= offset are kept.
struct CutPlane {
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  float offset = 0.0f;
};

/// One piece of a cut shape: its mesh around its own centre, and where that centre lay in
/// the shape's space (place the piece's object there).
struct MeshPiece {
  MeshData mesh;
  glm::vec3 center{0.0f};
};

/// Keeps the part of `mesh` inside every plane and closes each cut with a flat cap painted
/// `capColor` (the inside of a fruit). Caps are exact for convex shapes.
[[nodiscard]] MeshData clipMesh(const MeshData& mesh, const std::vector<CutPlane>& planes, glm::vec3 capColor);

/// Cuts a shape into `count` wedges about an axis through its origin (slices of an orange).
[[nodiscard]] std::vector<MeshPiece> cutWedges(const MeshData& mesh, int count, glm::vec3 capColor,
                                               glm::vec3 axis = glm::vec3(0.0f, 1.0f, 0.0f));

/// Cuts a shape into up to `count` irregular chunks (cells around points scattered in its
/// bounds, the same for the same `seed`); empty cells are dropped.
[[nodiscard]] std::vector<MeshPiece> cutChunks(const MeshData& mesh, int count, glm::vec3 capColor,
                                               std::uint32_t seed = 1);

}  // namespace sf
