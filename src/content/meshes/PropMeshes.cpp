/*
 * Builds the props and the flat effect shapes. Solid props are put together from primitives and
 * turned profiles, each part placed and coloured as it is appended. Star and splat come from one
 * fan builder that differs only in its radius function, and the coin reuses the star on both
 * faces. Where parts must meet, their positions follow from each other's sizes, so a changed
 * radius or height usually needs its neighbours changed too.
 */
#include "content/meshes/PropMeshes.h"

#include <cmath>

#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include "content/meshes/Palette.h"
#include "engine/render/Primitives.h"

namespace content::meshes {

using sf::MeshData;
using sf::place;
namespace prim = sf::primitives;
namespace pal = palette;

namespace {

constexpr float kPi = glm::pi<float>();

// A flat fan in the XY plane facing +Z whose rim follows `radius(angle)`.
template <class F>
MeshData flatFan(int segments, F radius) {
  MeshData m;
  sf::Vertex centre;
  centre.normal = {0, 0, 1};
  // The centre must go in first: the triangles below take it as index 0 and the rim as 1 to
  // `segments`.
  m.vertices.push_back(centre);
  for (int i = 0; i < segments; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    sf::Vertex v;
    v.position = glm::vec3(std::cos(a), std::sin(a), 0.0f) * radius(a);
    v.normal = {0, 0, 1};
    m.vertices.push_back(v);
  }
  for (int i = 0; i < segments; ++i) {
    // The remainder closes the fan: with ten segments the last triangle is 0, 10, 1. The order
    // runs counter-clockwise seen from +Z, matching the normals.
    m.indices.insert(m.indices.end(),
                     {0u, static_cast<std::uint32_t>(1 + i), static_cast<std::uint32_t>(1 + (i + 1) % segments)});
  }
  return m;
}

}  // namespace

MeshData barrel() {
  // Bulging staves: a lathe whose radius peaks at the middle.
  std::vector<glm::vec2> profile;
  // Half the height; the barrel runs from -0.65 to 0.65.
  const float h = 0.65f;
  // The profile starts away from the axis, which leaves the bottom open, and ends at radius 0,
  // which closes the top.
  profile.push_back({0.44f, -h});
  for (int i = 0; i <= 12; ++i) {
    const float t = static_cast<float>(i) / 12.0f;
    const float y = -h + 2.0f * h * t;
    // The radius goes from 0.46 at the ends to 0.55 in the middle. The iron bands below repeat
    // this formula, so change both together.
    profile.push_back({0.46f + 0.09f * std::sin(t * kPi), y});
  }
  profile.push_back({0.46f, h});
  profile.push_back({0.46f, h});
  profile.push_back({0.0f, h});
  MeshData staves = prim::lathe(profile, 20);
  // Alternate stave tones around the barrel.
  for (std::size_t i = 0; i < staves.vertices.size(); ++i) {
    const sf::Vertex& v = staves.vertices[i];
    const float a = std::atan2(v.position.x, v.position.z);
    // Ten pairs of light and dark go round the barrel. The angle term runs from -5 to 5, and
    // adding 10 keeps it positive, since fmod keeps the sign. At 9 degrees the result is 0.25,
    // plain wood; at 27 degrees it is 0.75, the darker tone.
    const float stripe = std::fmod(a / (2.0f * kPi) * 10.0f + 10.0f, 1.0f);
    staves.vertices[i].color = stripe < 0.5f ? pal::kWood : glm::mix(pal::kWood, pal::kWoodDark, 0.45f);
  }
  MeshData m;
  m.append(staves);
  // The open mouth: a dark lining just inside the bottom rim, and a rim lip.
  m.append(prim::cylinder(0.40f, 0.02f, 20), place({0, -h + 0.03f, 0}), glm::vec3(0.16f, 0.09f, 0.05f));
  m.append(prim::torus(0.44f, 0.035f, 24, 8), place({0, -h, 0}), pal::kWoodDark);
  for (float y : {-0.42f, 0.42f}) {
    // The stave radius at the band's height, about 0.507 for both bands, so they hug the bulge.
    const float r = 0.46f + 0.09f * std::sin((y + h) / (2.0f * h) * kPi);
    m.append(prim::torus(r + 0.005f, 0.04f, 28, 8), place({0, y, 0}, {0, 0, 0}, {1, 0.8f, 1}), pal::kIron);
  }
  return m;
}

MeshData bomb() {
  MeshData m;
  m.append(prim::sphere(0.36f, 28, 18), place({0, -0.05f, 0}), pal::kBomb);
  m.append(prim::cylinder(0.12f, 0.1f, 16), place({0, 0.32f, 0}), glm::vec3(0.45f, 0.45f, 0.5f));
  // The fuse: a few short segments bending to one side, then a glowing spark.
  glm::vec3 p(0.0f, 0.37f, 0.0f);
  float angle = 0.0f;
  for (int i = 0; i < 4; ++i) {
    // The segments lean by 14, 28, 42 and 56 degrees from upright.
    angle += 14.0f;
    const float rad = glm::radians(angle);
    const glm::vec3 dir(std::sin(rad), std::cos(rad), 0.0f);
    // Placed by its middle, half a length along the direction. The angle is negated because a
    // positive turn about Z would lean the segment towards -X, away from `dir`.
    m.append(prim::cylinder(0.03f, 0.07f, 8), place(p + dir * 0.035f, {0, 0, -angle}), sf::rgb(0xD9C9A3));
    // Advances 0.065 for a length of 0.07, so segments overlap and the bends show no gaps. After
    // the loop `p` is where the spark goes.
    p += dir * 0.065f;
  }
  m.append(prim::sphere(0.06f, 12, 8), place(p), pal::kFuseGlow, 1.0f);
  m.append(prim::sphere(0.03f, 8, 6), place(p + glm::vec3(0.0f, 0.0f, 0.03f)), sf::rgb(0xFFE08A), 1.0f);
  return m;
}

MeshData iceBlock() {
  MeshData m = prim::roundedBox(glm::vec3(0.78f), 0.12f, 3);
  // White vertices leave the tint to the material.
  m.paint(glm::vec3(1.0f));
  return m;
}

MeshData glassBottle() {
  return prim::lathe({{0.0f, -0.45f},
                      {0.2f, -0.45f},
                      {0.23f, -0.42f},
                      {0.23f, -0.42f},
                      {0.23f, 0.05f},
                      {0.2f, 0.15f},
                      {0.1f, 0.24f},
                      {0.08f, 0.32f},
                      {0.08f, 0.42f},
                      {0.095f, 0.44f},
                      {0.095f, 0.44f},
                      {0.095f, 0.48f},
                      {0.0f, 0.48f}},
                     24);
}

MeshData coin() {
  MeshData m;
  m.append(prim::cylinder(0.3f, 0.07f, 32), place({0, 0, 0}, {90, 0, 0}), pal::kGold);
  for (float z : {0.035f, -0.035f}) {
    // The scale acts before the turn, so 0.6 on Y thins the rim along the coin's axis. The rims
    // sit at the two faces of the 0.07 thick disc.
    m.append(prim::torus(0.27f, 0.025f, 32, 6), place({0, 0, z}, {90, 0, 0}, {1, 0.6f, 1}),
             glm::min(pal::kGold * 1.1f, glm::vec3(1.0f)));
  }
  MeshData s = star();
  m.append(s, place({0, 0, 0.038f}, {0, 0, 0}, glm::vec3(0.3f)), sf::rgb(0xE8A317));
  // A star faces one way only, so the back needs its own copy turned by 180 degrees. Both lie
  // 0.003 outside the faces to keep them from flickering against the gold.
  m.append(s, place({0, 0, -0.038f}, {0, 180, 0}, glm::vec3(0.3f)), sf::rgb(0xE8A317));
  return m;
}

MeshData gem() {
  MeshData m = sf::flatShaded(
      prim::lathe({{0.0f, -0.3f}, {0.3f, 0.02f}, {0.3f, 0.02f}, {0.22f, 0.16f}, {0.22f, 0.16f}, {0.0f, 0.16f}}, 8));
  // Maps the normal's y from -1..1 to 0..1, so facets facing up are palest. It needs the facet
  // normals that flatShaded makes and so must follow it.
  for (sf::Vertex& v : m.vertices) v.color = glm::mix(sf::rgb(0x2EC4FF), sf::rgb(0xA8F0FF), v.normal.y * 0.5f + 0.5f);
  return m;
}

MeshData piggyBank() {
  const glm::vec3 pink = sf::rgb(0xFF9EC0);
  const glm::vec3 deep = sf::rgb(0xF06D9B);
  MeshData m;
  m.append(prim::sphere(0.4f, 24, 16), place({0, 0, 0}, {0, 0, 0}, {1.15f, 1.0f, 0.95f}), pink);
  // The snout's front ends at z = 0.44, and the nostrils at 0.445 stand out from it.
  m.append(prim::cylinder(0.13f, 0.12f, 16), place({0.0f, -0.02f, 0.38f}, {90, 0, 0}), deep);
  for (float x : {-0.045f, 0.045f}) m.append(prim::sphere(0.025f, 8, 6), place({x, -0.02f, 0.445f}), sf::rgb(0x7A2E4A));
  for (float x : {-0.16f, 0.16f}) {
    m.append(prim::sphere(0.04f, 10, 8), place({x, 0.12f, 0.34f}), sf::rgb(0x2B2B3A));
    // A negative turn leans towards +X, so choosing the sign by side tips both ears outwards.
    m.append(prim::cone(0.09f, 0.14f, 10), place({x * 1.3f, 0.38f, 0.08f}, {0, 0, x > 0 ? -25.0f : 25.0f}), deep);
  }
  for (float x : {-0.25f, 0.25f}) {
    for (float z : {-0.18f, 0.18f}) m.append(prim::cylinder(0.07f, 0.16f, 12), place({x, -0.38f, z}), deep);
  }
  m.append(prim::roundedBox({0.2f, 0.04f, 0.05f}, 0.015f, 2), place({0, 0.4f, -0.02f}), sf::rgb(0x5A2A3A));
  m.append(prim::torus(0.05f, 0.018f, 12, 6), place({-0.47f, 0.08f, 0}, {0, 0, 90}), deep);
  return m;
}

MeshData moneyPot() {
  const glm::vec3 clay = sf::rgb(0xC8643B);
  MeshData m;
  m.append(prim::lathe({{0.0f, -0.36f},
                        {0.2f, -0.36f},
                        {0.33f, -0.25f},
                        {0.4f, -0.05f},
                        {0.36f, 0.16f},
                        {0.22f, 0.3f},
                        {0.15f, 0.33f},
                        {0.15f, 0.33f},
                        {0.0f, 0.33f}},
                       24),
           place({0, 0, 0}), clay);
  m.append(prim::torus(0.16f, 0.04f, 20, 8), place({0, 0.33f, 0}), sf::rgb(0xA84E2C));
  // At this height the pot's wall is about 0.394 from the axis, so the band lies half sunk in it.
  m.append(prim::torus(0.395f, 0.02f, 28, 6), place({0, -0.02f, 0}), sf::rgb(0xE8C070));
  m.append(prim::roundedBox({0.16f, 0.02f, 0.04f}, 0.008f, 2), place({0, 0.345f, 0}), sf::rgb(0x3A1A0E));
  return m;
}

MeshData star() {
  return flatFan(10,
                 [](float a) {
                   // Recovers the rim index from the angle. Rounding is needed because index 3 may
                   // come back as 2.9999, which a plain cast would turn into 2. The 10 must equal
                   // the fan's segment count. Even indices are tips and odd ones notches; the 18
                   // degree turn then brings the tip at 72 degrees upright.
                   const int i = static_cast<int>(std::lround(a / (2.0f * kPi) * 10.0f));
                   return i % 2 == 0 ? 0.5f : 0.21f;
                 })
      .transform(place({0, 0, 0}, {0, 0, 18}));
}

MeshData splat() {
  return flatFan(40, [](float a) {
    // The multiples of the angle are whole numbers, so the outline closes without a step. The
    // eighth power leaves seven narrow spikes, and clamping at 0 first stops the negative
    // half-waves from adding seven more. The radius stays between 0.28 and 0.58.
    return 0.38f + 0.06f * std::sin(5.0f * a) + 0.04f * std::sin(9.0f * a + 1.3f) +
           0.05f * std::pow(std::max(std::sin(7.0f * a + 0.4f), 0.0f), 8.0f) * 2.0f;
  });
}

MeshData ring() {
  MeshData m = prim::torus(0.46f, 0.04f, 40, 6);
  // Scaled before it is turned: the tube's 0.08 thickness shrinks to 0.02 along Y, which then
  // becomes Z. The outer radius stays 0.46 + 0.04 = 0.5.
  m.transform(place({0, 0, 0}, {90, 0, 0}, {1.0f, 0.25f, 1.0f}));
  return m;
}

}  // namespace content::meshes
