#pragma once
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/Material.h"
#include "engine/render/MeshCutter.h"
#include "engine/render/MeshData.h"

namespace sf {
class SceneObject;
}

namespace content {

/// A registered piece mesh, where its centre sits in the whole shape, and how far its
/// vertices reach from that centre.
struct PieceMesh {
  sf::MeshHandle mesh;
  glm::vec3 center{0.0f};
  float reach = 0.0f;
};

/// The connected parts of a mesh; vertices at the same position join their triangles.
[[nodiscard]] std::vector<sf::MeshData> connectedParts(const sf::MeshData& mesh);

/// The largest part cut into `wedges` about `axis`, and everything else (stems, leaves,
/// crowns) as one more piece.
[[nodiscard]] std::vector<sf::MeshPiece> fruitPieces(const sf::MeshData& mesh, int wedges, glm::vec3 inside,
                                                     glm::vec3 axis = glm::vec3(0.0f, 1.0f, 0.0f));

/// Every part at least half the size of the largest as a piece of its own (berries), the
/// small ones together as one more.
[[nodiscard]] std::vector<sf::MeshPiece> partPieces(const sf::MeshData& mesh);

/// Registers each piece's mesh in the app-wide library as "<prefix> piece <i>".
[[nodiscard]] std::vector<PieceMesh> registerPieces(std::string_view prefix, const std::vector<sf::MeshPiece>& pieces);

/// Adds one child per piece: drawn with `material`, a weightless rigid body of `mass` on a
/// trigger sphere, so a shot meets the root's solid collider and never a piece.
void addPieces(sf::SceneObject& root, const std::vector<PieceMesh>& pieces, sf::MaterialHandle material,
               float mass = 0.1f);

}  // namespace content
