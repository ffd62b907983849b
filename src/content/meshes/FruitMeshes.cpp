/*
 * Builds each fruit as one mesh whose colours are stored in its vertices. A body comes from a
 * turned profile or a sphere and is painted as a whole. Stems, leaves and crowns are then appended
 * with colours of their own, and any tilt or recentring of the finished shape comes last. That
 * order matters, because the gradient repaints every vertex the mesh holds and measures its height
 * as it stands at that moment. The functions share no state and return a new mesh on each call.
 */
#include "content/meshes/FruitMeshes.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "content/meshes/Palette.h"
#include "engine/render/Primitives.h"

namespace content::meshes {

using sf::MeshData;
using sf::place;
namespace prim = sf::primitives;
namespace pal = palette;

namespace {

// A darker and a lighter tone of a colour, for painted highlights.
glm::vec3 shade(glm::vec3 c, float k) { return glm::min(c * k, glm::vec3(1.0f)); }

// Paints vertices from `low` at the bottom to `high` at the top of the mesh.
void gradient(MeshData& m, glm::vec3 low, glm::vec3 high) {
  // Bounds are taken once, before the loop. Only colours change below, so they stay valid
  // throughout.
  const sf::Bounds b = m.bounds();
  for (sf::Vertex& v : m.vertices) {
    // Gives 0 at the lowest vertex and 1 at the highest: on an apple from -0.31 to 0.3, y = -0.005
    // gives 0.5. The floor of 1e-4 keeps a mesh with no height from dividing by zero.
    const float t = (v.position.y - b.min.y) / std::max(b.size().y, 1e-4f);
    v.color = low + (high - low) * t;
  }
}

MeshData stem(float length) {
  MeshData m;
  m.append(prim::capsule(0.028f, length, 8, 3), place({0, 0, 0}), pal::kStem);
  return m;
}

}  // namespace

MeshData leaf() {
  MeshData m;
  // Half-length and x offset are both 0.17, so the leaf starts at the origin and ends at x = 0.34.
  // Callers rely on this to pin it by its base; change the two numbers together.
  m.append(prim::sphere(1.0f, 14, 8), place({0.17f, 0, 0}, {0, 0, 0}, {0.17f, 0.025f, 0.085f}), pal::kLeaf);
  m.append(prim::sphere(1.0f, 8, 4), place({0.15f, 0.012f, 0}, {0, 0, 0}, {0.15f, 0.012f, 0.012f}),
           shade(pal::kLeaf, 0.75f));
  return m;
}

MeshData appleBody() {
  MeshData m = prim::lathe({{0.0f, -0.26f},
                            {0.1f, -0.31f},
                            {0.24f, -0.3f},
                            {0.34f, -0.2f},
                            {0.385f, -0.04f},
                            {0.38f, 0.1f},
                            {0.33f, 0.23f},
                            {0.22f, 0.3f},
                            {0.1f, 0.29f},
                            {0.0f, 0.22f}},
                           28);
  // Paint here, while the mesh is only the body. A gradient run in apple() would recolour the stem
  // and leaf too.
  gradient(m, shade(pal::kApple, 0.82f), shade(pal::kApple, 1.08f));
  return m;
}

MeshData apple() {
  MeshData m = appleBody();
  m.append(stem(0.16f), place({0.02f, 0.3f, 0}, {0, 0, -12}));
  m.append(leaf(), place({0.05f, 0.33f, 0.02f}, {0, -20, 28}));
  return m;
}

MeshData lemon() {
  MeshData m = prim::lathe({{0.0f, -0.43f},
                            {0.05f, -0.4f},
                            {0.12f, -0.34f},
                            {0.22f, -0.24f},
                            {0.28f, -0.11f},
                            {0.295f, 0.0f},
                            {0.28f, 0.11f},
                            {0.22f, 0.24f},
                            {0.12f, 0.34f},
                            {0.05f, 0.4f},
                            {0.0f, 0.43f}},
                           24);
  // Painted while the lemon still stands upright, so the tones run from one tip to the other and
  // turn with the fruit. After the 75 degree turn they would run from its underside to its top
  // instead.
  gradient(m, shade(pal::kLemon, 0.9f), shade(pal::kLemon, 1.05f));
  // Lies on its side, tilted a little, like a lemon at rest.
  m.transform(place({0, 0, 0}, {0, 0, 75}));
  return m;
}

MeshData orangeBody() {
  MeshData m = prim::sphere(0.36f, 28, 18);
  gradient(m, shade(pal::kOrange, 0.88f), shade(pal::kOrange, 1.06f));
  return m;
}

MeshData orange() {
  MeshData m = orangeBody();
  // The cap is centred just under the sphere's top at 0.36, so its lower part is sunk in the peel
  // and no gap shows.
  m.append(prim::cylinder(0.05f, 0.04f, 10), place({0, 0.355f, 0}), pal::kCrown);
  m.append(leaf(), place({0.02f, 0.37f, 0.0f}, {0, 30, 20}, glm::vec3(0.9f)));
  return m;
}

MeshData grapes() {
  MeshData m;
  // Rows of berries narrowing downwards, nudged so the bunch looks hand-made.
  const int rows[] = {4, 4, 3, 2, 1};
  const float r = 0.11f;
  float y = 0.22f;
  // Counts berries across all rows, not within one, so the depth and tone patterns shift from row
  // to row.
  int n = 0;
  for (int count : rows) {
    for (int i = 0; i < count; ++i) {
      // Centres each row on x = 0. With four berries the step is 0.1925 and x runs from -0.289 to
      // 0.289; the step is below the 0.22 diameter, so neighbours overlap.
      const float x = (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * r * 1.75f;
      // Cycles through -0.05, 0 and 0.05 as n grows, the same on every run because nothing is
      // random.
      const float z = ((n * 7) % 3 - 1) * 0.05f;
      // The tone factor cycles through 0.85, 1.05 and 0.95.
      const glm::vec3 c = shade(pal::kGrapes, 0.85f + 0.1f * static_cast<float>((n * 5) % 3));
      m.append(prim::sphere(r, 14, 10), place({x, y, z}), c);
      ++n;
    }
    // Rows drop by 0.165, again less than a diameter, so they interlock: 0.22, 0.055, -0.11,
    // -0.275, -0.44.
    y -= r * 1.5f;
  }
  m.append(stem(0.18f), place({0.0f, 0.34f, 0}, {0, 0, 10}));
  m.append(leaf(), place({0.02f, 0.36f, -0.04f}, {0, 20, 18}, glm::vec3(1.1f)));
  // The bunch reaches down to -0.55 but not as far up, so it is centred last, once stem and leaf
  // count towards its extent.
  m.recenter();
  return m;
}

MeshData pineappleBody() {
  // A low sphere, faceted: the flat faces read as the fruit's scales.
  MeshData body = sf::flatShaded(prim::sphere(1.0f, 10, 9));
  body.transform(place({0, 0, 0}, {0, 0, 0}, {0.3f, 0.4f, 0.3f}));
  // One step per triangle. The inner loop touches i to i + 2, so the vertex count must be a
  // multiple of three.
  for (std::size_t i = 0; i < body.vertices.size(); i += 3) {
    const float k = ((i / 3) % 2 == 0) ? 1.0f : 0.86f;
    for (std::size_t j = i; j < i + 3; ++j) body.vertices[j].color = shade(pal::kPineapple, k);
  }
  return body;
}

MeshData pineappleCrown() {
  MeshData m;
  for (int ring = 0; ring < 2; ++ring) {
    // The outer ring has seven short leaves leaning out by 38 degrees, the inner one five taller
    // leaves at 14 degrees.
    const int count = ring == 0 ? 7 : 5;
    for (int i = 0; i < count; ++i) {
      // Spreads the leaves evenly and turns the inner ring by 30 degrees: its second leaf stands
      // at 72 + 30 = 102 degrees.
      const float yaw = 360.0f * static_cast<float>(i) / static_cast<float>(count) + static_cast<float>(ring) * 30.0f;
      const float tilt = ring == 0 ? 38.0f : 14.0f;
      const float height = ring == 0 ? 0.3f : 0.4f;
      // Read from right to left: flatten the cone and lift it by half its height, tilt it, then
      // turn it about Y. The lift comes before the tilt so that a leaf swings about its base and
      // not its middle.
      glm::mat4 t = place({0, 0, 0}, {0, yaw, 0}) * place({0, 0, 0}, {tilt, 0, 0}) *
                    place({0, height * 0.5f, 0}, {0, 0, 0}, {1.0f, 1.0f, 0.35f});
      m.append(prim::cone(0.07f, height, 8), t, shade(pal::kCrown, ring == 0 ? 0.85f : 1.0f));
    }
  }
  return m;
}

MeshData pineapple() {
  MeshData m = pineappleBody();
  // The body ends at y = 0.4, so leaves starting at 0.36 are rooted inside it.
  m.append(pineappleCrown(), place({0, 0.36f, 0}));
  // The crown shifts the middle upwards, so the body sits lower here than in pineappleBody()
  // alone.
  m.recenter();
  return m;
}

MeshData guava() {
  MeshData m = prim::lathe({{0.0f, -0.3f},
                            {0.14f, -0.3f},
                            {0.26f, -0.22f},
                            {0.32f, -0.08f},
                            {0.31f, 0.06f},
                            {0.25f, 0.18f},
                            {0.17f, 0.27f},
                            {0.09f, 0.33f},
                            {0.0f, 0.34f}},
                           24);
  gradient(m, shade(pal::kGuava, 0.85f), shade(pal::kGuava, 1.1f));
  m.append(prim::cylinder(0.035f, 0.06f, 8), place({0, 0.35f, 0}), pal::kStem);
  return m;
}

MeshData papaya() {
  MeshData m = prim::lathe({{0.0f, -0.42f},
                            {0.1f, -0.41f},
                            {0.2f, -0.35f},
                            {0.26f, -0.22f},
                            {0.27f, -0.05f},
                            {0.24f, 0.12f},
                            {0.19f, 0.26f},
                            {0.12f, 0.37f},
                            {0.05f, 0.42f},
                            {0.0f, 0.43f}},
                           24);
  // Ripe orange below, a green blush toward the stalk.
  gradient(m, shade(pal::kPapaya, 0.95f), glm::mix(pal::kPapaya, pal::kGuava, 0.55f));
  // Added after the gradient to keep its own brown, but before the tilt so that it leans with the
  // fruit.
  m.append(prim::cylinder(0.04f, 0.06f, 8), place({0, 0.44f, 0}), pal::kStem);
  m.transform(place({0, 0, 0}, {0, 0, -20}));
  return m;
}

}  // namespace content::meshes
