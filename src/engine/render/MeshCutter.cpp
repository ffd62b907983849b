/*
 * Splits a triangle mesh into closed pieces by clipping it against half spaces. cutWedges and
 * cutChunks only work out a list of planes for each piece; piecesFrom then runs clipMesh on each
 * list, drops results without triangles and recentres the rest. clipMesh applies its planes one
 * after another: clipOnce trims the triangles and records where their edges cross the plane, and
 * addCap closes the hole from those points before the next plane is applied.
 */
#include "engine/render/MeshCutter.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace sf {

namespace {

// Corners up to this far outside a plane count as inside, so a face lying in the plane stays whole
// despite rounding.
constexpr float kEpsilon = 1e-5f;

Vertex lerp(const Vertex& a, const Vertex& b, float t) {
  Vertex v;
  v.position = a.position + (b.position - a.position) * t;
  const glm::vec3 n = a.normal + (b.normal - a.normal) * t;
  // Opposite normals cancel out halfway, and a zero vector cannot be normalized, so a's normal
  // stands in.
  v.normal = glm::length(n) > 0.0f ? glm::normalize(n) : a.normal;
  v.color = a.color + (b.color - a.color) * t;
  v.glow = a.glow + (b.glow - a.glow) * t;
  return v;
}

void pushTriangle(MeshData& m, const Vertex& a, const Vertex& b, const Vertex& c) {
  const auto base = static_cast<std::uint32_t>(m.vertices.size());
  m.vertices.insert(m.vertices.end(), {a, b, c});
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

// Clips by one plane; the points where triangle edges cross it go to `cut`.
MeshData clipOnce(const MeshData& mesh, const CutPlane& plane, std::vector<glm::vec3>& cut) {
  MeshData out;
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const Vertex tri[3] = {mesh.vertices[mesh.indices[i]], mesh.vertices[mesh.indices[i + 1]],
                           mesh.vertices[mesh.indices[i + 2]]};
    float dist[3];
    int inside = 0;
    for (int k = 0; k < 3; ++k) {
      dist[k] = glm::dot(plane.normal, tri[k].position) - plane.offset;
      if (dist[k] <= kEpsilon) ++inside;
    }
    if (inside == 3) {
      pushTriangle(out, tri[0], tri[1], tri[2]);
      continue;
    }
    if (inside == 0) continue;
    // One corner inside leaves a triangle and two leave a quad, so four slots are enough.
    Vertex poly[4];
    int count = 0;
    for (int k = 0; k < 3; ++k) {
      const int next = (k + 1) % 3;
      const bool inK = dist[k] <= kEpsilon;
      const bool inNext = dist[next] <= kEpsilon;
      if (inK) poly[count++] = tri[k];
      if (inK != inNext) {
        // Distances 0.3 and -0.1 give t = 0.3 / 0.4 = 0.75. The divisor is not zero, as just one
        // end is within kEpsilon. The clamp is for an inside corner slightly above the plane,
        // where both distances are positive and t falls just outside 0..1.
        const float t = dist[k] / (dist[k] - dist[next]);
        poly[count] = lerp(tri[k], tri[next], std::clamp(t, 0.0f, 1.0f));
        cut.push_back(poly[count].position);
        ++count;
      }
    }
    // A fan from the first corner keeps the source triangle's winding.
    for (int k = 1; k + 1 < count; ++k) pushTriangle(out, poly[0], poly[k], poly[k + 1]);
  }
  return out;
}

void addCap(MeshData& m, const CutPlane& plane, const std::vector<glm::vec3>& cut, glm::vec3 color) {
  if (cut.size() < 3) return;
  glm::vec3 c(0.0f);
  for (const glm::vec3& p : cut) c += p;
  c /= static_cast<float>(cut.size());
  const glm::vec3 n = glm::normalize(plane.normal);
  const glm::vec3 helper = std::abs(n.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  const glm::vec3 u = glm::normalize(glm::cross(helper, n));
  // u, v and n are right-handed, so rising angles run counter-clockwise seen from the removed side
  // and the cap faces outward along n.
  const glm::vec3 v = glm::cross(n, u);
  std::vector<std::pair<float, glm::vec3>> ring;
  ring.reserve(cut.size());
  for (const glm::vec3& p : cut) ring.emplace_back(std::atan2(glm::dot(p - c, v), glm::dot(p - c, u)), p);
  std::sort(ring.begin(), ring.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  auto vertex = [&](glm::vec3 p) {
    Vertex vtx;
    vtx.position = p;
    vtx.normal = n;
    vtx.color = color;
    return vtx;
  };
  for (std::size_t k = 0; k < ring.size(); ++k) {
    const glm::vec3 a = ring[k].second;
    const glm::vec3 b = ring[(k + 1) % ring.size()].second;
    // Triangles sharing an edge each record its crossing, so the ring holds coinciding points;
    // their slivers are skipped.
    if (glm::length(glm::cross(a - c, b - c)) < 1e-7f) continue;
    pushTriangle(m, vertex(c), vertex(a), vertex(b));
  }
}

std::vector<MeshPiece> piecesFrom(const MeshData& mesh, const std::vector<std::vector<CutPlane>>& cells,
                                  glm::vec3 capColor) {
  std::vector<MeshPiece> pieces;
  for (const auto& planes : cells) {
    MeshPiece piece;
    piece.mesh = clipMesh(mesh, planes, capColor);
    if (piece.mesh.indices.empty()) continue;
    piece.center = piece.mesh.recenter();
    pieces.push_back(std::move(piece));
  }
  return pieces;
}

}  // namespace

MeshData clipMesh(const MeshData& mesh, const std::vector<CutPlane>& planes, glm::vec3 capColor) {
  MeshData current = mesh;
  for (const CutPlane& plane : planes) {
    std::vector<glm::vec3> cut;
    current = clipOnce(current, plane, cut);
    // The cap joins the mesh before the next plane, so later planes trim it too and their caps
    // meet it without a gap.
    addCap(current, plane, cut, capColor);
  }
  return current;
}

std::vector<MeshPiece> cutWedges(const MeshData& mesh, int count, glm::vec3 capColor, glm::vec3 axis) {
  if (count <= 1) {
    MeshPiece whole{mesh, glm::vec3(0.0f)};
    whole.center = whole.mesh.recenter();
    return {whole};
  }
  const glm::vec3 a = glm::normalize(axis);
  // The helper must not be near parallel to the axis, or the cross product would vanish.
  const glm::vec3 helper = std::abs(a.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
  const glm::vec3 u = glm::normalize(glm::cross(helper, a));
  const glm::vec3 v = glm::cross(a, u);
  // The direction of increasing angle about the axis, at angle t.
  auto tangent = [&](float t) { return -u * std::sin(t) + v * std::cos(t); };
  const float step = 2.0f * glm::pi<float>() / static_cast<float>(count);
  std::vector<std::vector<CutPlane>> cells;
  for (int k = 0; k < count; ++k) {
    const float t0 = step * static_cast<float>(k);
    const float t1 = t0 + step;
    // Keeps what lies ahead of angle t0; the second plane keeps what lies behind t1. With four
    // wedges, the first keeps the quarter between u and v.
    std::vector<CutPlane> cell{{-tangent(t0), 0.0f}};
    // For two wedges t1 is half a turn on, so its plane would repeat the first one.
    if (count > 2) cell.push_back({tangent(t1), 0.0f});
    cells.push_back(std::move(cell));
  }
  return piecesFrom(mesh, cells, capColor);
}

std::vector<MeshPiece> cutChunks(const MeshData& mesh, int count, glm::vec3 capColor, std::uint32_t seed) {
  const Bounds b = mesh.bounds();
  if (count <= 1 || b.empty) return cutWedges(mesh, 1, capColor);
  // A small local generator: the same shape and seed always give the same pieces.
  std::uint32_t state = seed * 747796405u + 2891336453u;
  auto next = [&] {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  };
  std::vector<glm::vec3> sites;
  for (int i = 0; i < count; ++i) {
    const glm::vec3 t(next(), next(), next());
    // Sites stay within the middle 60% of the bounds on each axis: t = 0 gives 20%, t near 1 gives
    // 80%.
    sites.push_back(b.min + (b.max - b.min) * (0.2f + 0.6f * t));
  }
  std::vector<std::vector<CutPlane>> cells;
  for (std::size_t i = 0; i < sites.size(); ++i) {
    std::vector<CutPlane> cell;
    for (std::size_t j = 0; j < sites.size(); ++j) {
      // Coinciding sites have no direction between them to normalize.
      if (i == j || sites[i] == sites[j]) continue;
      const glm::vec3 n = glm::normalize(sites[j] - sites[i]);
      // The plane halfway between two sites keeps the points nearer to site i: sites at x = 0 and
      // x = 2 give normal +x and offset 1.
      cell.push_back({n, glm::dot(n, (sites[i] + sites[j]) * 0.5f)});
    }
    cells.push_back(std::move(cell));
  }
  return piecesFrom(mesh, cells, capColor);
}

}  // namespace sf
