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
  sf::Material flat = unlit;
  flat.doubleSided = true;
  mats.add(kFlatMaterial, flat);

  namespace m = meshes;
  sf::MeshLibrary& lib = sf::meshes();
  lib.add("apple", m::apple());
  lib.add("apple_body", m::appleBody());
  lib.add("lemon", m::lemon());
  lib.add("orange", m::orange());
  lib.add("orange_body", m::orangeBody());
  lib.add("grapes", m::grapes());
  lib.add("pineapple", m::pineapple());
  lib.add("pineapple_body", m::pineappleBody());
  lib.add("pineapple_crown", m::pineappleCrown());
  lib.add("guava", m::guava());
  lib.add("papaya", m::papaya());
  lib.add("leaf", m::leaf());
  lib.add("barrel", m::barrel());
  lib.add("bomb", m::bomb());
  lib.add("ice_block", m::iceBlock());
  lib.add("glass_bottle", m::glassBottle());
  lib.add("coin", m::coin());
  lib.add("gem", m::gem());
  lib.add("piggy_bank", m::piggyBank());
  lib.add("money_pot", m::moneyPot());
  lib.add("star", m::star());
  lib.add("splat", m::splat());
  lib.add("ring", m::ring());
  lib.add("cloud", m::cloud());
  lib.add("bird", m::bird());
  lib.add("hill", m::hill(palette::kHill));
  lib.add("hill_dark", m::hill(palette::kHillDark));
  lib.add("moon", m::moon());
  for (int v = 0; v < m::kGunCount; ++v) {
    const std::string name = "gun" + std::to_string(v + 1);
    lib.add(name, m::gun(v));
    lib.add(name + "_body", m::gunBody(v));
    lib.add(name + "_barrel", m::gunBarrel(v));
    lib.add(name + "_grip", m::gunGrip(v));
  }
}

sf::MeshHandle mesh(std::string_view name) { return sf::meshes().find(name); }

sf::MaterialHandle material(std::string_view name) { return sf::materials().find(name); }

}  // namespace content
