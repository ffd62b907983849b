/*
 * Checks generated and cut meshes by their geometry rather than by vertex lists. Two helpers carry
 * the load: a signed volume, which goes wrong when a mesh has holes or inverted faces, and a count
 * of triangles that face against their normals. The primitives are compared with exact formulas,
 * and the appended and cut meshes reuse the same helpers. The last test covers the handles and
 * versions of the mesh library.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MeshCutter.h"
#include "engine/render/Primitives.h"

namespace {

using sf::MeshData;
namespace prim = sf::primitives;
constexpr float kPi = glm::pi<float>();

// Signed volume of a closed mesh: positive when its faces wind outward.
float volume(const MeshData& m) {
  // Adds up the signed tetrahedra between the origin and each triangle, a·(b×c)/6. On a closed
  // mesh the parts outside the surface cancel, so the origin may lie anywhere. The sum is kept in
  // double because many small terms of both signs meet.
  double v = 0.0;
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const glm::vec3 a = m.vertices[m.indices[i]].position;
    const glm::vec3 b = m.vertices[m.indices[i + 1]].position;
    const glm::vec3 c = m.vertices[m.indices[i + 2]].position;
    v += static_cast<double>(glm::dot(a, glm::cross(b, c))) / 6.0;
  }
  return static_cast<float>(v);
}

// Triangles whose winding disagrees with the normals stored on their vertices.
int flippedTriangles(const MeshData& m) {
  int bad = 0;
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const sf::Vertex& a = m.vertices[m.indices[i]];
    const sf::Vertex& b = m.vertices[m.indices[i + 1]];
    const sf::Vertex& c = m.vertices[m.indices[i + 2]];
    const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    // A triangle without area has no direction to compare, so it is skipped.
    if (glm::length(face) < 1e-9f) continue;
    // The sum of the three normals stands for the surface direction. A face at a right angle to it
    // counts as bad too.
    if (glm::dot(face, a.normal + b.normal + c.normal) <= 0.0f) ++bad;
  }
  return bad;
}

struct PrimitiveCase {
  const char* name;
  MeshData mesh;
  float expectedVolume;
  // Full extents along the axes, not half sizes.
  glm::vec3 expectedSize;
};

// The torus has volume 2π²Rr² and spans 2(R + r) = 2.5 in x and z. The capsule's length of 1.0 is
// only its straight part, so with two caps of 0.3 it is 1.6 high. Rounding the box by 0.2 shortens
// each edge by 0.4, which gives the lengths 0.6, 1.6 and 2.6.
std::vector<PrimitiveCase> primitiveCases() {
  return {
      {"sphere", prim::sphere(0.5f, 48, 32), 4.0f / 3.0f * kPi * 0.125f, glm::vec3(1.0f)},
      {"cylinder", prim::cylinder(0.5f, 2.0f, 48), kPi * 0.25f * 2.0f, {1.0f, 2.0f, 1.0f}},
      {"cone", prim::cone(0.5f, 1.5f, 48), kPi * 0.25f * 1.5f / 3.0f, {1.0f, 1.5f, 1.0f}},
      {"sharp box", prim::roundedBox({1.0f, 2.0f, 3.0f}, 0.0f), 6.0f, {1.0f, 2.0f, 3.0f}},
      // A rounded box loses the corners' cube-minus-sphere and the edges' square-minus-disc.
      {"rounded box",
       prim::roundedBox({1.0f, 2.0f, 3.0f}, 0.2f, 8),
       6.0f - (8.0f - 4.0f / 3.0f * kPi) * 0.008f - (4.0f - kPi) * 0.04f * (0.6f + 1.6f + 2.6f),
       {1.0f, 2.0f, 3.0f}},
      {"torus", prim::torus(1.0f, 0.25f, 64, 32), 2.0f * kPi * kPi * 1.0f * 0.0625f, {2.5f, 0.5f, 2.5f}},
      {"capsule",
       prim::capsule(0.3f, 1.0f, 48, 16),
       kPi * 0.09f * 1.0f + 4.0f / 3.0f * kPi * 0.027f,
       {0.6f, 1.6f, 0.6f}},
  };
}

TEST(Primitives, ClosedOutwardAndTheRightSize) {
  for (const PrimitiveCase& c : primitiveCases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(flippedTriangles(c.mesh), 0);
    // Flat facets cut slightly inside the curved surface, hence the 2% tolerance.
    EXPECT_NEAR(volume(c.mesh), c.expectedVolume, c.expectedVolume * 0.02f);
    const sf::Bounds b = c.mesh.bounds();
    EXPECT_NEAR(b.size().x, c.expectedSize.x, 1e-3f);
    EXPECT_NEAR(b.size().y, c.expectedSize.y, 1e-3f);
    EXPECT_NEAR(b.size().z, c.expectedSize.z, 1e-3f);
    EXPECT_NEAR(glm::length(b.center()), 0.0f, 1e-3f);
    for (const sf::Vertex& v : c.mesh.vertices) ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-3f);
  }
}

TEST(MeshData, AppendPlacesPaintsAndKeepsMirroredPartsOutward) {
  MeshData m;
  m.append(prim::sphere(0.5f), sf::place({2.0f, 0, 0}), sf::rgb(0xFF0000));
  // The negative x scale mirrors the sphere, which would turn its triangles inside out unless
  // append reverses their winding. The y scale of 2 gives the top at 0.5 * 2 = 1.
  m.append(prim::sphere(0.5f), sf::place({-2.0f, 0, 0}, {}, {-1.0f, 2.0f, 1.0f}));
  EXPECT_EQ(flippedTriangles(m), 0);
  EXPECT_GT(volume(m), 0.0f);
  const sf::Bounds b = m.bounds();
  EXPECT_NEAR(b.min.x, -2.5f, 1e-4f);
  EXPECT_NEAR(b.max.x, 2.5f, 1e-4f);
  EXPECT_NEAR(b.max.y, 1.0f, 1e-4f);
  // The first part took the paint, the second kept its white.
  EXPECT_EQ(m.vertices.front().color, glm::vec3(1.0f, 0.0f, 0.0f));
  // Parts are stored in the order they were appended, so the last vertex belongs to the second
  // sphere.
  EXPECT_EQ(m.vertices.back().color, glm::vec3(1.0f));
}

TEST(MeshCutter, WedgesShareTheVolumeAndShowTheInside) {
  const MeshData fruit = prim::sphere(0.5f, 32, 24);
  const float whole = volume(fruit);
  const glm::vec3 inside(1.0f, 0.5f, 0.6f);
  for (int count : {2, 3, 6}) {
    SCOPED_TRACE(count);
    const auto pieces = sf::cutWedges(fruit, count, inside);
    ASSERT_EQ(pieces.size(), static_cast<std::size_t>(count));
    float sum = 0.0f;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      // Pieces are moved to their own centre, which doesn't alter the volume of a closed mesh. A
      // piece left open at its cuts would fail here.
      const float v = volume(pieces[i].mesh);
      EXPECT_NEAR(v, whole / static_cast<float>(count), whole * 0.02f);
      EXPECT_EQ(flippedTriangles(pieces[i].mesh), 0);
      sum += v;
      // Each piece sits around its own centre, and the centres go round the axis in order.
      EXPECT_NEAR(glm::length(pieces[i].mesh.bounds().center()), 0.0f, 1e-4f);
      EXPECT_NEAR(pieces[i].center.y, 0.0f, 1e-3f);
      // The cut faces take the inside colour, so at least one vertex must carry it.
      const bool painted = std::any_of(pieces[i].mesh.vertices.begin(), pieces[i].mesh.vertices.end(),
                                       [&](const sf::Vertex& v2) { return v2.color == inside; });
      EXPECT_TRUE(painted);
    }
    // Tighter than the check on each piece: the shares may vary a little, but nothing may be lost
    // or counted twice.
    EXPECT_NEAR(sum, whole, whole * 0.005f);
    if (count > 2) {
      const glm::vec3 a = pieces[0].center;
      const glm::vec3 b = pieces[1].center;
      EXPECT_GT(glm::length(a - b), 0.05f);
    }
  }
}

TEST(MeshCutter, ChunksAreRepeatableAndConserveTheVolume) {
  const MeshData block = prim::roundedBox(glm::vec3(1.0f), 0.1f, 3);
  // The last argument is the seed. Equal seeds must give identical pieces, compared exactly below,
  // and another seed a different cut.
  const auto a = sf::cutChunks(block, 5, glm::vec3(1.0f), 7);
  const auto b = sf::cutChunks(block, 5, glm::vec3(1.0f), 7);
  const auto other = sf::cutChunks(block, 5, glm::vec3(1.0f), 8);
  // The requested count of 5 is an upper limit, so fewer pieces are accepted, but the block must
  // at least be split.
  ASSERT_GE(a.size(), 2u);
  ASSERT_LE(a.size(), 5u);
  ASSERT_EQ(a.size(), b.size());
  float sum = 0.0f;
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].center, b[i].center);
    EXPECT_GT(volume(a[i].mesh), 0.0f);
    sum += volume(a[i].mesh);
  }
  EXPECT_NEAR(sum, volume(block), volume(block) * 0.005f);
  EXPECT_NE(a.front().center, other.front().center);
}

TEST(AssetLibrary, ReplacingKeepsTheHandleAndBumpsTheVersion) {
  sf::MeshLibrary lib;
  const sf::MeshHandle first = lib.add("thing", prim::sphere(1.0f));
  const sf::MeshHandle other = lib.add("other", prim::cone(1.0f, 1.0f));
  const std::uint32_t v1 = lib.version(first);
  // Adding under a name already in use swaps the mesh behind the existing handle. Holders keep
  // their handle and notice the change by the higher version.
  const sf::MeshHandle again = lib.add("thing", prim::cylinder(1.0f, 1.0f));
  EXPECT_EQ(again, first);
  EXPECT_NE(other, first);
  EXPECT_GT(lib.version(first), v1);
  EXPECT_EQ(lib.find("thing"), first);
  // A failed lookup gives a handle that tests as false, and get answers such a handle, or one out
  // of range, with null.
  EXPECT_FALSE(lib.find("missing"));
  EXPECT_EQ(lib.get(sf::MeshHandle{}), nullptr);
  EXPECT_EQ(lib.get(sf::MeshHandle{99}), nullptr);
}

}  // namespace
