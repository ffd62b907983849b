#pragma once
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/MeshData.h"

namespace sf::primitives {

// Every primitive is centred on the origin, white, with outward normals; round shapes turn
// about the Y axis.

/// A surface of revolution about Y from a profile of (radius, y) points listed bottom to
/// top; a point given twice in a row makes a sharp crease there.
[[nodiscard]] MeshData lathe(const std::vector<glm::vec2>& profile, int segments);
/// A sphere of `radius` with `segments` around and `rings` from pole to pole.
[[nodiscard]] MeshData sphere(float radius, int segments = 24, int rings = 16);
/// A capped cylinder along Y.
[[nodiscard]] MeshData cylinder(float radius, float height, int segments = 24);
/// A cone along Y, base at -height/2, tip at +height/2.
[[nodiscard]] MeshData cone(float radius, float height, int segments = 24);
/// A box of `size` whose edges are rounded with `radius` (0: sharp) in `segments` steps.
[[nodiscard]] MeshData roundedBox(glm::vec3 size, float radius, int segments = 4);
/// A ring about Y: `major` from the centre to the tube's centre, tube radius `minor`.
[[nodiscard]] MeshData torus(float major, float minor, int segments = 32, int sides = 12);
/// A capsule along Y: a cylinder of `height` between two half spheres of `radius`.
[[nodiscard]] MeshData capsule(float radius, float height, int segments = 24, int rings = 8);
/// A flat quad in the XY plane facing +Z.
[[nodiscard]] MeshData quad(glm::vec2 size);

}  // namespace sf::primitives

namespace sf {

/// Splits shared vertices so every triangle has its own face normal (faceted look).
[[nodiscard]] MeshData flatShaded(const MeshData& mesh);

}  // namespace sf
