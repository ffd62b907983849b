/*
 * Builds the guns from a table of styles, one row per variant. Body, barrel and grip are separate
 * meshes so that they can move on their own, and gun() joins them at rest. The mount and muzzle
 * points are computed from the same row as the meshes, so a changed length moves both together.
 * Only the offsets written as plain numbers have to be kept in step by hand.
 */
#include "content/meshes/GunMeshes.h"

#include <glm/common.hpp>

#include "content/meshes/Palette.h"
#include "engine/render/Primitives.h"

namespace content::meshes {

using sf::MeshData;
using sf::place;
namespace prim = sf::primitives;

namespace {

// One row of the style table. Rows are filled by position, so a new field belongs at the end or
// every row must be edited.
struct GunStyle {
  glm::vec3 main;
  glm::vec3 trim;
  glm::vec3 metal;
  float bodyLength;
  float barrelLength;
  float barrelRadius;
  int barrels;  // side by side
  bool coils;
  bool scope;
};

const GunStyle& style(int variant) {
  // The array size is kGunCount: raising that without adding a row leaves a zeroed style with no
  // barrels.
  static const GunStyle styles[kGunCount] = {
      {sf::rgb(0xFF7A1A), sf::rgb(0xFFD93B), sf::rgb(0x4A4A58), 0.62f, 0.42f, 0.085f, 1, false, false},
      {sf::rgb(0x2F8CFF), sf::rgb(0xFFFFFF), sf::rgb(0x3B3B46), 0.66f, 0.62f, 0.07f, 1, false, true},
      {sf::rgb(0x3FBF5A), sf::rgb(0xFFE14D), sf::rgb(0x3B3B46), 0.7f, 0.4f, 0.07f, 2, false, false},
      {sf::rgb(0x9B4DFF), sf::rgb(0x5CF2FF), sf::rgb(0x2E2E3A), 0.64f, 0.5f, 0.08f, 1, true, false},
      {sf::rgb(0xFFC93C), sf::rgb(0xFF4D6D), sf::rgb(0x6B4A1E), 0.72f, 0.55f, 0.095f, 1, true, true},
  };
  // A number outside 0 to 4 falls back to row 0, so no caller can index past the table.
  return styles[variant >= 0 && variant < kGunCount ? variant : 0];
}

}  // namespace

// Sits 0.02 behind the body's front face so that the barrel's rear end is buried: 0.29 for variant
// 0.
glm::vec3 gunBarrelMount(int variant) { return {style(variant).bodyLength * 0.5f - 0.02f, 0.12f, 0.0f}; }

glm::vec3 gunMuzzle(int variant) {
  // The extra 0.05 is half the muzzle ring's 0.1 length, since the ring is centred on the barrel's
  // end. Variant 0 gives 0.29 + 0.42 + 0.05 = 0.76.
  return gunBarrelMount(variant) + glm::vec3(style(variant).barrelLength + 0.05f, 0.0f, 0.0f);
}

MeshData gunBody(int variant) {
  const GunStyle& s = style(variant);
  MeshData m;
  m.append(prim::roundedBox({s.bodyLength, 0.3f, 0.26f}, 0.11f, 4), place({0, 0.12f, 0}), s.main);
  // A stripe down the side and a round cap at the back.
  m.append(prim::roundedBox({s.bodyLength * 0.7f, 0.07f, 0.28f}, 0.03f, 2), place({0.02f, 0.15f, 0}), s.trim);
  m.append(prim::sphere(0.13f, 16, 10), place({-s.bodyLength * 0.5f, 0.12f, 0}, {0, 0, 0}, {0.6f, 1, 1}), s.metal);
  if (s.scope) {
    m.append(prim::cylinder(0.05f, 0.3f, 14), place({0.02f, 0.32f, 0}, {0, 0, 90}), s.metal);
    m.append(prim::cylinder(0.06f, 0.04f, 14), place({0.18f, 0.32f, 0}, {0, 0, 90}), s.trim, 0.4f);
  }
  return m;
}

MeshData gunBarrel(int variant) {
  const GunStyle& s = style(variant);
  MeshData m;
  for (int b = 0; b < s.barrels; ++b) {
    // Two barrels of radius 0.07 land at z = -0.077 and 0.077. The 0.5 centres exactly two; a
    // third would hang off to one side.
    const float z = s.barrels == 1 ? 0.0f : (static_cast<float>(b) - 0.5f) * s.barrelRadius * 2.2f;
    // Cylinders stand along Y, so a quarter turn about Z lays them along X, and the shift by half
    // the length puts the rear end at x = 0.
    m.append(prim::cylinder(s.barrelRadius, s.barrelLength, 18), place({s.barrelLength * 0.5f, 0, z}, {0, 0, 90}),
             s.metal);
    // A chunky muzzle ring with a bright rim.
    m.append(prim::cylinder(s.barrelRadius * 1.35f, 0.1f, 18), place({s.barrelLength, 0, z}, {0, 0, 90}), s.main);
    m.append(prim::torus(s.barrelRadius * 1.05f, 0.018f, 18, 6), place({s.barrelLength + 0.05f, 0, z}, {0, 0, 90}),
             s.trim);
  }
  if (s.coils) {
    for (int i = 0; i < 3; ++i) {
      // Coils sit at 25, 45 and 65 percent of the barrel, on its centre line. They therefore suit
      // single-barrel styles, as both coiled rows are.
      m.append(prim::torus(s.barrelRadius * 1.25f, 0.025f, 18, 6),
               place({s.barrelLength * (0.25f + 0.2f * static_cast<float>(i)), 0, 0}, {0, 0, 90}), s.trim, 0.5f);
    }
  }
  return m;
}

MeshData gunGrip(int variant) {
  const GunStyle& s = style(variant);
  MeshData m;
  m.append(prim::roundedBox({0.16f, 0.34f, 0.2f}, 0.07f, 3), place({-0.1f, -0.12f, 0}, {0, 0, -14}), s.metal);
  m.append(prim::torus(0.08f, 0.02f, 16, 6), place({0.05f, -0.04f, 0}, {90, 0, 0}), s.metal);
  return m;
}

MeshData gun(int variant) {
  MeshData m = gunBody(variant);
  // Uses the public mount point, so a gun put together from its parts at that point matches this
  // mesh.
  m.append(gunBarrel(variant), place(gunBarrelMount(variant)));
  m.append(gunGrip(variant));
  return m;
}

}  // namespace content::meshes
