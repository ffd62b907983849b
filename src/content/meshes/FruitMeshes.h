#pragma once
#include "engine/render/MeshData.h"

namespace content::meshes {

// Fruit bodies, about 0.75 units across, centred, coloured by vertex. Each `...Body` is the
// part that bursts; the full shapes add stems, leaves and crowns.
[[nodiscard]] sf::MeshData appleBody();
[[nodiscard]] sf::MeshData apple();
[[nodiscard]] sf::MeshData lemon();
[[nodiscard]] sf::MeshData orangeBody();
[[nodiscard]] sf::MeshData orange();
[[nodiscard]] sf::MeshData grapes();
[[nodiscard]] sf::MeshData pineappleBody();
[[nodiscard]] sf::MeshData pineappleCrown();
[[nodiscard]] sf::MeshData pineapple();
[[nodiscard]] sf::MeshData guava();
[[nodiscard]] sf::MeshData papaya();
/// A single leaf lying along +X from the origin.
[[nodiscard]] sf::MeshData leaf();

}  // namespace content::meshes
