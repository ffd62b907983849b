/*
 * Splits meshes into the pieces a target bursts into and mounts those pieces on a target.
 * connectedParts groups triangles that touch; fruitPieces and partPieces turn the groups into
 * pieces, each moved to its own centre with the old place remembered. registerPieces then puts the
 * meshes in the library, and addPieces makes one child per piece at its remembered place, so
 * together they look like the whole shape. An empty mesh passes through as an empty list.
 */
#include "content/targets/Pieces.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <numeric>
#include <string>
#include <tuple>
#include <unordered_map>

#include <glm/geometric.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Renderer.h"

namespace content {

namespace {

// Disjoint sets over vertex indices. An entry points toward the root of its set, and a root points
// at itself.
struct Sets {
  std::vector<std::uint32_t> parent;
  explicit Sets(std::size_t n) : parent(n) { std::iota(parent.begin(), parent.end(), 0u); }
  // Shortens the path while it walks, by pointing visited entries at their grandparents. It
  // therefore writes to `parent` even though it reads like a query.
  std::uint32_t root(std::uint32_t i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
  }
  // Joining two members of the same set is harmless: the root is just pointed at itself again.
  void join(std::uint32_t a, std::uint32_t b) { parent[root(a)] = root(b); }
};

// Rounds a position to steps of 0.0001 so that it can serve as an exact map key: 0.12341 and
// 0.12344 both become 1234, while 0.12346 becomes 1235.
std::tuple<long, long, long> cell(glm::vec3 p) {
  constexpr float kGrid = 1e4f;
  return {std::lround(p.x * kGrid), std::lround(p.y * kGrid), std::lround(p.z * kGrid)};
}

// Appends the triangles of `from` to `to`, keeping vertex sharing.
void appendTriangles(sf::MeshData& to, const sf::MeshData& from, const std::vector<std::size_t>& triangles) {
  std::unordered_map<std::uint32_t, std::uint32_t> index;
  for (std::size_t t : triangles) {
    for (std::size_t k = 0; k < 3; ++k) {
      const std::uint32_t v = from.indices[t * 3 + k];
      // The size before the push is the index the new vertex will get. A vertex seen earlier keeps
      // its first index, which preserves the sharing.
      auto [it, fresh] = index.try_emplace(v, static_cast<std::uint32_t>(to.vertices.size()));
      if (fresh) to.vertices.push_back(from.vertices[v]);
      to.indices.push_back(it->second);
    }
  }
}

sf::MeshPiece wholePiece(sf::MeshData mesh) {
  sf::MeshPiece piece{std::move(mesh), glm::vec3(0.0f)};
  // recenter() shifts the vertices and returns the centre they had, so mesh and centre belong
  // together. The zero above is only a filler until then.
  piece.center = piece.mesh.recenter();
  return piece;
}

sf::MeshData merged(const std::vector<sf::MeshData>& parts) {
  sf::MeshData all;
  for (const auto& p : parts) all.append(p);
  return all;
}

}  // namespace

// Returns the parts with the largest first, which fruitPieces and partPieces rely on. Size means
// vertex count, not volume.
std::vector<sf::MeshData> connectedParts(const sf::MeshData& mesh) {
  Sets sets(mesh.vertices.size());
  std::map<std::tuple<long, long, long>, std::uint32_t> first;
  for (std::uint32_t i = 0; i < mesh.vertices.size(); ++i) {
    // Meshes repeat a vertex where normals or colours differ. Joining equal positions keeps such a
    // seam from splitting one body into several parts.
    auto [it, fresh] = first.try_emplace(cell(mesh.vertices[i].position), i);
    if (!fresh) sets.join(i, it->second);
  }
  const std::size_t triangles = mesh.indices.size() / 3;
  for (std::size_t t = 0; t < triangles; ++t) {
    sets.join(mesh.indices[t * 3], mesh.indices[t * 3 + 1]);
    sets.join(mesh.indices[t * 3], mesh.indices[t * 3 + 2]);
  }
  // Keyed by root in ascending order; with the stable sort below, equal-sized parts keep the same
  // order on every run, and so do the piece numbers.
  std::map<std::uint32_t, std::vector<std::size_t>> byRoot;
  for (std::size_t t = 0; t < triangles; ++t) byRoot[sets.root(mesh.indices[t * 3])].push_back(t);
  std::vector<sf::MeshData> parts;
  for (const auto& [root, tris] : byRoot) {
    sf::MeshData part;
    appendTriangles(part, mesh, tris);
    parts.push_back(std::move(part));
  }
  std::stable_sort(parts.begin(), parts.end(),
                   [](const sf::MeshData& a, const sf::MeshData& b) { return a.vertices.size() > b.vertices.size(); });
  return parts;
}

std::vector<sf::MeshPiece> fruitPieces(const sf::MeshData& mesh, int wedges, glm::vec3 inside, glm::vec3 axis) {
  std::vector<sf::MeshData> parts = connectedParts(mesh);
  if (parts.empty()) return {};
  std::vector<sf::MeshPiece> pieces = sf::cutWedges(parts.front(), wedges, inside, axis);
  // Whatever is not the largest part becomes one last piece, so a body cut into 6 with a separate
  // leaf gives the wedges plus one.
  if (parts.size() > 1) pieces.push_back(wholePiece(merged({parts.begin() + 1, parts.end()})));
  return pieces;
}

std::vector<sf::MeshPiece> partPieces(const sf::MeshData& mesh) {
  std::vector<sf::MeshData> parts = connectedParts(mesh);
  if (parts.empty()) return {};
  // Taken before the loop moves the parts out. The halving rounds down: a largest part of 45
  // vertices sets the limit at 22.
  const std::size_t big = parts.front().vertices.size() / 2;
  std::vector<sf::MeshPiece> pieces;
  std::vector<sf::MeshData> small;
  for (auto& p : parts) {
    if (p.vertices.size() >= big) {
      pieces.push_back(wholePiece(std::move(p)));
    } else {
      small.push_back(std::move(p));
    }
  }
  if (!small.empty()) pieces.push_back(wholePiece(merged(small)));
  return pieces;
}

std::vector<PieceMesh> registerPieces(std::string_view prefix, const std::vector<sf::MeshPiece>& pieces) {
  std::vector<PieceMesh> out;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    float reach = 0.0f;
    // Measured from the origin, which is right only because each piece's mesh is already centred
    // there.
    for (const sf::Vertex& v : pieces[i].mesh.vertices) reach = std::max(reach, glm::length(v.position));
    const std::string name = std::string(prefix) + " piece " + std::to_string(i);
    out.push_back({sf::meshes().add(name, pieces[i].mesh), pieces[i].center, reach});
  }
  return out;
}

// The trigger sphere is 0.6 of the reach but at least 0.02: a reach of 0.3 gives 0.18, and a tiny
// sliver still gets a usable sphere.
void addPieces(sf::SceneObject& root, const std::vector<PieceMesh>& pieces, sf::MaterialHandle material, float mass) {
  for (const PieceMesh& p : pieces) {
    auto& piece = root.scene().create("piece", &root);
    // Puts the centred mesh back where it sat in the whole shape.
    piece.setLocalPosition(p.center);
    piece.add<sf::Renderer>(p.mesh, material);
    // Out of the physics world until the burst throws it: a field of whole targets carries no
    // bodies to move and no pairs to test.
    piece.add<sf::Collider>(sf::ColliderShape::sphere(std::max(p.reach * 0.6f, 0.02f)), true).setEnabled(false);
    piece.add<sf::RigidBody>(mass).setUseGravity(false);
  }
}

}  // namespace content
