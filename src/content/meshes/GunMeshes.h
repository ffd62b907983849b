#pragma once
#include "engine/render/MeshData.h"

namespace content::meshes {

/// The five shop guns, 0..4; out-of-range numbers give the first.
inline constexpr int kGunCount = 5;

// Gun parts point along +X with the grip's top at the origin; the game turns the right gun.
/// The body of gun `variant`.
[[nodiscard]] sf::MeshData gunBody(int variant);
/// The barrel of gun `variant`, from the origin along +X (it recoils on its own).
[[nodiscard]] sf::MeshData gunBarrel(int variant);
/// The grip of gun `variant`, hanging below the origin.
[[nodiscard]] sf::MeshData gunGrip(int variant);
/// Body, barrel and grip of gun `variant` in one mesh.
[[nodiscard]] sf::MeshData gun(int variant);
/// Where the barrel of gun `variant` is mounted on the body, and where its muzzle ends.
[[nodiscard]] glm::vec3 gunBarrelMount(int variant);
[[nodiscard]] glm::vec3 gunMuzzle(int variant);

}  // namespace content::meshes
