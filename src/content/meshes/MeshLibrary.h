#pragma once
#include <string>
#include <string_view>
#include <utility>

#include "engine/render/Material.h"

namespace content {

// Names of the shared materials registered by `registerMeshes`.
inline constexpr const char* kToonMaterial = "toon";    // vertex colours, toon lit
inline constexpr const char* kGlossMaterial = "gloss";  // toon lit with a hard highlight (gold, bombs)
inline constexpr const char* kIceMaterial = "ice";      // cold cyan, 60 % opaque
inline constexpr const char* kGlassMaterial = "glass";  // pale, 35 % opaque, white highlights
inline constexpr const char* kUnlitMaterial = "unlit";  // flat colour (splats, flashes, clouds)
inline constexpr const char* kFlatMaterial = "flat";    // unlit and double sided, for flat shapes

/// Registers every procedural mesh of the game and the shared materials in the app-wide
/// libraries (again builds nothing). Mesh names: apple, lemon, orange, grapes, pineapple,
/// guava, papaya (and apple_body, orange_body, pineapple_body, pineapple_crown), leaf,
/// barrel, bomb, ice_block, glass_bottle, coin, gem, piggy_bank, money_pot, star, splat,
/// ring, cloud, bird, hill, hill_dark, moon, gun1..gun5 with gunN_body, gunN_barrel, gunN_grip.
void registerMeshes();

/// Registers the mesh `build()` makes under `name`, unless the library holds that name already:
/// then nothing is built.
template <class Build>
sf::MeshHandle addMesh(std::string name, Build&& build) {
  if (sf::MeshHandle known = sf::meshes().find(name)) return known;
  return sf::meshes().add(std::move(name), build());
}

/// The mesh of that name (empty handle when unknown; `registerMeshes` must have run).
[[nodiscard]] sf::MeshHandle mesh(std::string_view name);
/// The material of that name (empty handle when unknown).
[[nodiscard]] sf::MaterialHandle material(std::string_view name);

}  // namespace content
