/*
 * Fills the app-wide material and mesh libraries and looks entries up by name. Materials are set
 * up directly, while meshes go through addMesh, which takes a function and calls it only when the
 * name is still free. That is why builders are passed here without being called. Lookups build
 * nothing, so registration has to come first.
 */
#include "content/meshes/MeshLibrary.h"

#include <string>

#include "content/meshes/FruitMeshes.h"
#include "content/meshes/GunMeshes.h"
#include "content/meshes/Palette.h"
#include "content/meshes/PropMeshes.h"
#include "content/meshes/SceneryMeshes.h"

namespace content {

void registerMeshes() {
  sf::MaterialLibrary& mats = sf::materials();
  mats.add(kToonMaterial, {});
  sf::Material gloss;
  gloss.gloss = 0.9f;
  mats.add(kGlossMaterial, gloss);
  sf::Material ice;
  ice.color = palette::kIce;
  ice.opacity = 0.6f;
  ice.gloss = 1.0f;
  ice.rim = 1.4f;
  mats.add(kIceMaterial, ice);
  sf::Material glass;
  glass.color = palette::kGlass;
  glass.opacity = 0.35f;
  glass.gloss = 1.0f;
  glass.rim = 1.6f;
  mats.add(kGlassMaterial, glass);
  sf::Material unlit;
  unlit.unlit = true;
  mats.add(kUnlitMaterial, unlit);
  // Starts as a copy of the unlit material, so it must come after that one is set up and inherits
  // whatever is changed there.
  sf::Material flat = unlit;
  flat.doubleSided = true;
  mats.add(kFlatMaterial, flat);

  namespace m = meshes;
  addMesh("apple", m::apple);
  addMesh("apple_body", m::appleBody);
  addMesh("lemon", m::lemon);
  addMesh("orange", m::orange);
  addMesh("orange_body", m::orangeBody);
  addMesh("grapes", m::grapes);
  addMesh("pineapple", m::pineapple);
  addMesh("pineapple_body", m::pineappleBody);
  addMesh("pineapple_crown", m::pineappleCrown);
  addMesh("guava", m::guava);
  addMesh("papaya", m::papaya);
  addMesh("leaf", m::leaf);
  addMesh("barrel", m::barrel);
  addMesh("bomb", m::bomb);
  addMesh("ice_block", m::iceBlock);
  addMesh("glass_bottle", m::glassBottle);
  addMesh("coin", m::coin);
  addMesh("gem", m::gem);
  addMesh("piggy_bank", m::piggyBank);
  addMesh("money_pot", m::moneyPot);
  addMesh("star", m::star);
  addMesh("splat", m::splat);
  addMesh("ring", m::ring);
  addMesh("cloud", m::cloud);
  addMesh("bird", m::bird);
  // addMesh calls its builder without arguments, so the colour is bound in a lambda.
  addMesh("hill", [] { return m::hill(palette::kHill); });
  addMesh("hill_dark", [] { return m::hill(palette::kHillDark); });
  addMesh("moon", m::moon);
  for (int v = 0; v < m::kGunCount; ++v) {
    // Names count from 1 but variants from 0: variant 0 becomes "gun1" and variant 4 "gun5".
    const std::string name = "gun" + std::to_string(v + 1);
    addMesh(name, [v] { return m::gun(v); });
    addMesh(name + "_body", [v] { return m::gunBody(v); });
    addMesh(name + "_barrel", [v] { return m::gunBarrel(v); });
    // The suffixes are part of the lookup names; renaming one here leaves a lookup by the old name
    // with an empty handle.
    addMesh(name + "_grip", [v] { return m::gunGrip(v); });
  }
}

sf::MeshHandle mesh(std::string_view name) { return sf::meshes().find(name); }

sf::MaterialHandle material(std::string_view name) { return sf::materials().find(name); }

}  // namespace content
