/*
 * Builds the background shapes from spheres, a cone and one turned profile. Each is a single mesh
 * with its colour in the vertices; only the hill takes its colour from the caller, so one shape
 * serves several tones.
 */
#include "content/meshes/SceneryMeshes.h"

#include "content/meshes/Palette.h"
#include "engine/render/Primitives.h"

namespace content::meshes {

using sf::MeshData;
using sf::place;
namespace prim = sf::primitives;

MeshData cloud() {
  MeshData m;
  // The first three numbers are a ball's centre and the fourth its radius.
  const glm::vec4 puffs[] = {{-0.6f, 0.0f, 0.0f, 0.38f},
                             {-0.15f, 0.18f, 0.05f, 0.5f},
                             {0.35f, 0.1f, 0.0f, 0.42f},
                             {0.75f, -0.02f, 0.0f, 0.3f},
                             {0.1f, -0.08f, 0.15f, 0.4f}};
  for (const glm::vec4& p : puffs) m.append(prim::sphere(p.w, 18, 12), place(glm::vec3(p)), glm::vec3(1.0f));
  // Flatten the underside a little.
  for (sf::Vertex& v : m.vertices) {
    // Squeezes what lies below -0.15 to 30 percent of its depth: -0.45 becomes -0.24. It runs
    // after all balls are merged, so they share one base level.
    if (v.position.y < -0.15f) v.position.y = -0.15f + (v.position.y + 0.15f) * 0.3f;
  }
  return m;
}

MeshData bird() {
  const glm::vec3 body = sf::rgb(0x3C4A6B);
  MeshData m;
  m.append(prim::sphere(0.12f, 14, 10), place({0, 0, 0}, {0, 0, 0}, {1.5f, 1.0f, 1.0f}), body);
  m.append(prim::sphere(0.08f, 12, 8), place({0.17f, 0.06f, 0}), body);
  m.append(prim::cone(0.03f, 0.08f, 8), place({0.27f, 0.05f, 0}, {0, 0, -90}), sf::rgb(0xFFB020));
  for (float side : {-1.0f, 1.0f}) {
    // The tilt changes sign with the side, so both wing tips rise.
    m.append(prim::sphere(0.12f, 12, 6),
             place({-0.02f, 0.08f, side * 0.1f}, {side * -35.0f, 0, 0}, {0.8f, 0.15f, 1.3f}), body);
  }
  return m;
}

MeshData hill(glm::vec3 color) {
  MeshData m = prim::lathe(
      {{0.0f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.46f, 0.12f}, {0.36f, 0.3f}, {0.2f, 0.44f}, {0.0f, 0.5f}}, 32);
  m.paint(color);
  return m;
}

MeshData moon() {
  MeshData m = prim::sphere(0.5f, 24, 16);
  m.paint(sf::rgb(0xFFF4C2), 0.85f);
  return m;
}

}  // namespace content::meshes
