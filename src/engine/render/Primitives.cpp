/*
 * Builds basic shapes as triangle meshes centred on the origin. The round shapes only describe a
 * profile of (distance from the y axis, height) points and leave rings, normals and triangles to
 * lathe; quad and roundedBox lay out their own grids. A profile has to run so that its outside is
 * on the right, which means upwards for an outer wall, and repeating a point makes a hard edge
 * there. flatShaded can be applied to a finished mesh to give it facets.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace sf::primitives {

namespace {

constexpr float kPi = glm::pi<float>();

glm::vec2 direction(glm::vec2 from, glm::vec2 to) {
  const glm::vec2 d = to - from;
  const float len = glm::length(d);
  return len > 0.0f ? d / len : glm::vec2(0.0f);
}

}  // namespace

// Spins the profile about the y axis. Fewer than two points or three segments give an empty mesh.
MeshData lathe(const std::vector<glm::vec2>& profile, int segments) {
  MeshData m;
  const int n = static_cast<int>(profile.size());
  if (n < 2 || segments < 3) return m;
  std::vector<glm::vec2> normals(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const glm::vec2 p = profile[static_cast<std::size_t>(i)];
    glm::vec2 t(0.0f);
    // Of two equal points, the first takes its normal from the segment before and the second from
    // the one after. At a cylinder's lower rim that gives (0, -1) for the base and (1, 0) for the
    // wall.
    const bool creaseBefore = i > 0 && profile[static_cast<std::size_t>(i - 1)] == p;
    const bool creaseAfter = i + 1 < n && profile[static_cast<std::size_t>(i + 1)] == p;
    if (i > 0 && !creaseBefore) t += direction(profile[static_cast<std::size_t>(i - 1)], p);
    if (i + 1 < n && !creaseAfter) t += direction(p, profile[static_cast<std::size_t>(i + 1)]);
    // Turns the profile's direction a quarter turn clockwise: going up (0, 1) gives the outward
    // normal (1, 0).
    glm::vec2 nrm(t.y, -t.x);
    const float len = glm::length(nrm);
    normals[static_cast<std::size_t>(i)] = len > 0.0f ? nrm / len : glm::vec2(0.0f, p.y >= 0.0f ? 1.0f : -1.0f);
  }
  // The last column repeats the first at a full turn, so j + 1 needs no wrapping in the index
  // loop.
  const int cols = segments + 1;
  for (int i = 0; i < n; ++i) {
    const glm::vec2 p = profile[static_cast<std::size_t>(i)];
    const glm::vec2 nr = normals[static_cast<std::size_t>(i)];
    for (int j = 0; j <= segments; ++j) {
      const float a = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
      const float s = std::sin(a);
      const float c = std::cos(a);
      Vertex v;
      // Angle 0 faces +z and a quarter turn faces +x.
      v.position = {p.x * s, p.y, p.x * c};
      v.normal = glm::normalize(glm::vec3(nr.x * s, nr.y, nr.x * c));
      m.vertices.push_back(v);
    }
  }
  for (int i = 0; i + 1 < n; ++i) {
    // A repeated point only splits the normals; the band between its two rings has no height.
    if (profile[static_cast<std::size_t>(i)] == profile[static_cast<std::size_t>(i + 1)]) continue;
    for (int j = 0; j < segments; ++j) {
      const auto a = static_cast<std::uint32_t>(i * cols + j);
      const auto b = a + 1;
      const auto d = static_cast<std::uint32_t>((i + 1) * cols + j);
      const auto c = d + 1;
      // Skip the degenerate half of quads that touch the axis.
      if (profile[static_cast<std::size_t>(i)].x > 0.0f) m.indices.insert(m.indices.end(), {a, b, c});
      if (profile[static_cast<std::size_t>(i + 1)].x > 0.0f) m.indices.insert(m.indices.end(), {a, c, d});
    }
  }
  return m;
}

MeshData sphere(float radius, int segments, int rings) {
  std::vector<glm::vec2> profile;
  rings = std::max(rings, 2);
  for (int i = 0; i <= rings; ++i) {
    const float a = -kPi * 0.5f + kPi * static_cast<float>(i) / static_cast<float>(rings);
    // The poles get an exact 0 because rounding leaves the cosine slightly off, and lathe compares
    // x with 0 to drop the collapsed triangles.
    profile.push_back({i == 0 || i == rings ? 0.0f : radius * std::cos(a), radius * std::sin(a)});
  }
  return lathe(profile, segments);
}

MeshData cylinder(float radius, float height, int segments) {
  const float h = height * 0.5f;
  // Both rims are listed twice to keep the caps flat and the wall smooth.
  return lathe({{0.0f, -h}, {radius, -h}, {radius, -h}, {radius, h}, {radius, h}, {0.0f, h}}, segments);
}

MeshData cone(float radius, float height, int segments) {
  const float h = height * 0.5f;
  // The base rim is doubled for a hard edge. For radius 1 and height 2 the slope runs along (-1,
  // 2), so its normal is (2, 1) normalized.
  return lathe({{0.0f, -h}, {radius, -h}, {radius, -h}, {0.0f, h}}, segments);
}

// `height` is the straight part between the two half spheres: radius 0.5 and height 1 make a
// capsule 2 units tall. The wall needs no points of its own, as lathe joins the last ring of the
// lower half to the first ring of the upper.
MeshData capsule(float radius, float height, int segments, int rings) {
  std::vector<glm::vec2> profile;
  const float h = height * 0.5f;
  rings = std::max(rings, 1);
  for (int i = 0; i <= rings; ++i) {
    const float a = -kPi * 0.5f + kPi * 0.5f * static_cast<float>(i) / static_cast<float>(rings);
    profile.push_back({i == 0 ? 0.0f : radius * std::cos(a), -h + radius * std::sin(a)});
  }
  for (int i = 0; i <= rings; ++i) {
    const float a = kPi * 0.5f * static_cast<float>(i) / static_cast<float>(rings);
    profile.push_back({i == rings ? 0.0f : radius * std::cos(a), h + radius * std::sin(a)});
  }
  return lathe(profile, segments);
}

// `major` is the distance from the axis to the middle of the tube and `minor` the tube's radius.
// `major` must be the larger, or part of the profile reaches the axis and lathe leaves out
// triangles there.
MeshData torus(float major, float minor, int segments, int sides) {
  std::vector<glm::vec2> profile;
  sides = std::max(sides, 3);
  for (int i = 0; i <= sides; ++i) {
    // Starts at the bottom and goes round the outer side first, which makes lathe's normals point
    // out of the tube. The last step returns to the start and closes it.
    const float a = -kPi * 0.5f + 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
    profile.push_back({major + minor * std::cos(a), minor * std::sin(a)});
  }
  return lathe(profile, segments);
}

MeshData quad(glm::vec2 size) {
  MeshData m;
  const glm::vec2 h = size * 0.5f;
  for (glm::vec2 c : {glm::vec2(-h.x, -h.y), glm::vec2(h.x, -h.y), glm::vec2(h.x, h.y), glm::vec2(-h.x, h.y)}) {
    Vertex v;
    v.position = {c.x, c.y, 0.0f};
    v.normal = {0.0f, 0.0f, 1.0f};
    m.vertices.push_back(v);
  }
  m.indices = {0, 1, 2, 0, 2, 3};
  return m;
}

MeshData roundedBox(glm::vec3 size, float radius, int segments) {
  const glm::vec3 half = size * 0.5f;
  // A radius beyond half the shortest side would turn the inner box inside out.
  radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
  segments = std::max(segments, 1);
  const glm::vec3 inner = half - glm::vec3(radius);
  // Sample coordinates along one axis: dense across the rounded edges, one step across the flat.
  auto samples = [&](float h, float in) {
    std::vector<float> s;
    if (radius <= 0.0f) return std::vector<float>{-h, h};
    // With h = 1, radius 0.5 and two segments, the samples are -1, -0.85, -0.5, 0.5, 0.85 and 1.
    for (int k = 0; k <= segments; ++k)
      s.push_back(-in - radius * std::cos(0.5f * kPi * static_cast<float>(k) / static_cast<float>(segments)));
    for (int k = 0; k <= segments; ++k)
      s.push_back(in + radius * std::sin(0.5f * kPi * static_cast<float>(k) / static_cast<float>(segments)));
    return s;
  };
  MeshData m;
  // Each face: its normal axis, two in-plane axes with u x v pointing outward, and its side.
  struct Face {
    int n, u, v;
    float side;
  };
  const Face faces[] = {{0, 1, 2, 1.0f},  {0, 2, 1, -1.0f}, {1, 2, 0, 1.0f},
                        {1, 0, 2, -1.0f}, {2, 0, 1, 1.0f},  {2, 1, 0, -1.0f}};
  for (const Face& f : faces) {
    const std::vector<float> su = samples(half[f.u], inner[f.u]);
    const std::vector<float> sv = samples(half[f.v], inner[f.v]);
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (float b : sv) {
      for (float a : su) {
        glm::vec3 p(0.0f);
        p[f.n] = half[f.n] * f.side;
        p[f.u] = a;
        p[f.v] = b;
        // q is the nearest point of the inner box, and the surface lies `radius` away from it.
        // With half size 1 and radius 0.5, the edge point (1, 1, 0) has q = (0.5, 0.5, 0) and
        // moves to about (0.85, 0.85, 0). The neighbouring face computes the same point, so the
        // faces join without a gap.
        const glm::vec3 q = glm::clamp(p, -inner, inner);
        const glm::vec3 d = p - q;
        Vertex vtx;
        if (radius > 0.0f && glm::length(d) > 0.0f) {
          vtx.normal = glm::normalize(d);
          vtx.position = q + vtx.normal * radius;
        } else {
          // With no radius the point keeps its place and takes the face's normal, which gives a
          // plain box with sharp edges.
          vtx.normal = glm::vec3(0.0f);
          vtx.normal[f.n] = f.side;
          vtx.position = p;
        }
        m.vertices.push_back(vtx);
      }
    }
    const auto cols = static_cast<std::uint32_t>(su.size());
    for (std::uint32_t j = 0; j + 1 < sv.size(); ++j) {
      for (std::uint32_t i = 0; i + 1 < cols; ++i) {
        // Vertices were added row by row along v, so one row up is `cols` further on.
        const std::uint32_t a = base + j * cols + i;
        const std::uint32_t b = a + 1;
        const std::uint32_t d = a + cols;
        const std::uint32_t c = d + 1;
        m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
      }
    }
  }
  return m;
}

}  // namespace sf::primitives

namespace sf {

// Gives each triangle three vertices of its own, since a shared vertex can hold only one normal.
// Positions, colours and glow are copied.
MeshData flatShaded(const MeshData& mesh) {
  MeshData out;
  out.vertices.reserve(mesh.indices.size());
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    Vertex a = mesh.vertices[mesh.indices[i]];
    Vertex b = mesh.vertices[mesh.indices[i + 1]];
    Vertex c = mesh.vertices[mesh.indices[i + 2]];
    const glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
    const float len = glm::length(n);
    // A triangle without area has no normal to compute and is left out, so the result can have
    // fewer triangles than the source.
    if (len <= 0.0f) continue;
    a.normal = b.normal = c.normal = n / len;
    const auto base = static_cast<std::uint32_t>(out.vertices.size());
    out.vertices.insert(out.vertices.end(), {a, b, c});
    out.indices.insert(out.indices.end(), {base, base + 1, base + 2});
  }
  return out;
}

}  // namespace sf
