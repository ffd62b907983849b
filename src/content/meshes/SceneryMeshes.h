#pragma once
#include "engine/render/MeshData.h"

namespace content::meshes {

/// A puffy cloud of merged balls, about 2 wide, flat underneath.
[[nodiscard]] sf::MeshData cloud();
/// A small bird facing +X with its wings up.
[[nodiscard]] sf::MeshData bird();
/// A rolling hill: a half dome 1 wide and 0.5 tall on y = 0, painted `color`.
[[nodiscard]] sf::MeshData hill(glm::vec3 color);
/// A crescent-lit round moon facing +Z.
[[nodiscard]] sf::MeshData moon();

}  // namespace content::meshes
