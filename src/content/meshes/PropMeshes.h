#pragma once
#include "engine/render/MeshData.h"

namespace content::meshes {

/// A wooden barrel with iron bands along Y, about 1.1 wide and 1.3 tall; its open mouth
/// (a dark inside) faces -Y.
[[nodiscard]] sf::MeshData barrel();
/// A round bomb with a metal cap and a fuse whose tip glows.
[[nodiscard]] sf::MeshData bomb();
/// A cube of ice with soft edges (draw with a see-through material).
[[nodiscard]] sf::MeshData iceBlock();
/// A bottle (draw with a see-through material).
[[nodiscard]] sf::MeshData glassBottle();
/// A gold coin facing +Z, with a raised rim and a star.
[[nodiscard]] sf::MeshData coin();
/// A cut gem with flat facets.
[[nodiscard]] sf::MeshData gem();
/// A pink piggy bank facing +Z.
[[nodiscard]] sf::MeshData piggyBank();
/// A round clay money pot with a slot.
[[nodiscard]] sf::MeshData moneyPot();
/// A flat five-pointed star facing +Z, 1 across (muzzle flash, rewards).
[[nodiscard]] sf::MeshData star();
/// A flat irregular blob facing +Z, 1 across (a juice splat).
[[nodiscard]] sf::MeshData splat();
/// A thin flat ring facing +Z, 1 across (shock waves).
[[nodiscard]] sf::MeshData ring();

}  // namespace content::meshes
