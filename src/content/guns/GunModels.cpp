/*
 * Builds the six gun models from primitives. Small functions each return one part as a mesh,
 * `registerGunAssets` files them in the mesh library by name, and `buildModel` creates a child
 * object per part that looks its mesh up by that name. Registration therefore has to come before
 * building. Three models borrow body, barrel and grip from the shared library, while the pistol,
 * water and candy guns use parts shaped here. Each muzzle point hangs under its barrel, so it
 * follows whatever moves the barrel.
 */
#include "content/guns/GunModels.h"

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "content/meshes/GunMeshes.h"
#include "content/meshes/MeshLibrary.h"
#include "content/meshes/Palette.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshData.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"

namespace content::guns {

namespace {

using sf::MeshData;
using sf::place;
namespace prim = sf::primitives;
namespace pal = content::palette;

constexpr const char* kWaterMaterial = "guns/water";

// Library variants used as they are: the default gun, the sci-fi gun and the gold gun.
constexpr int kNerfVariant = 0;
// Variants count from zero but the library's mesh names count from one: 3 here loads `gun4_body`,
// `gun4_barrel` and `gun4_grip`.
constexpr int kScifiVariant = 3;
constexpr int kGoldVariant = 4;

// The hammer uses this colour too, and one hammer serves all six models on a side, so a change
// here shows beyond the pistol.
constexpr glm::vec3 kPistolDark = sf::rgb(0x2E2E3A);
constexpr glm::vec3 kPistolSilver = sf::rgb(0xC9D1DA);
constexpr glm::vec3 kWaterBlue = sf::rgb(0x2F8CFF);
constexpr glm::vec3 kWaterOrange = sf::rgb(0xFF9A1F);
constexpr glm::vec3 kCandyPink = sf::rgb(0xFF6FB5);
constexpr glm::vec3 kCandyMint = sf::rgb(0x7FE0C0);
constexpr glm::vec3 kWhite = glm::vec3(1.0f);
constexpr glm::vec3 kScifiGlow = sf::rgb(0x5CF2FF);

// Where each custom barrel sits on its body, and its muzzle along the barrel.
constexpr glm::vec3 kPistolMount{0.27f, 0.13f, 0.0f};
// Measured from the barrel's own origin, so in model space the tip is at 0.27 + 0.13 = 0.40.
// `pistolBarrel` also takes its length from this value, which keeps mesh and muzzle point
// together.
constexpr float kPistolMuzzle = 0.13f;
constexpr glm::vec3 kWaterMount{0.36f, 0.1f, 0.0f};
// Kept in step with `waterBarrel` by hand: the tube ends at 0.36 and the 0.14 long nozzle brings
// the tip to 0.50.
constexpr float kWaterMuzzle = 0.5f;
constexpr glm::vec3 kCandyMount{0.3f, 0.12f, 0.0f};
// `candyBarrel` derives its bands and end ring from this, so changing it stretches the mesh along
// with the muzzle point.
constexpr float kCandyMuzzle = 0.52f;

// --- custom meshes (grip top at the origin, pointing along +X) ----------------------------

MeshData pistolBody() {
  MeshData m;
  m.append(prim::roundedBox({0.52f, 0.16f, 0.17f}, 0.05f, 3), place({0.02f, 0.15f, 0}), kPistolSilver);
  m.append(prim::roundedBox({0.48f, 0.09f, 0.15f}, 0.03f, 2), place({0.0f, 0.04f, 0}), kPistolDark);
  // Grooves at the back of the slide and the two sights.
  for (int i = 0; i < 3; ++i) {
    // Grooves sit at x = -0.18, -0.14 and -0.10. They are 0.18 deep against the slide's 0.17, so
    // they stand out 0.005 on each side instead of flickering in the same plane.
    m.append(prim::roundedBox({0.018f, 0.13f, 0.18f}, 0.006f, 1),
             place({-0.18f + 0.04f * static_cast<float>(i), 0.15f, 0}), kPistolDark);
  }
  m.append(prim::roundedBox({0.05f, 0.05f, 0.06f}, 0.012f, 1), place({-0.2f, 0.245f, 0}), kPistolDark);
  m.append(prim::roundedBox({0.03f, 0.05f, 0.04f}, 0.01f, 1), place({0.24f, 0.245f, 0}), sf::rgb(0xFF3B30), 0.6f);
  return m;
}

MeshData pistolBarrel() {
  MeshData m;
  // Turned to lie along X and shifted by half its length, so the back end sits at the origin,
  // which is the point placed on the mount.
  m.append(prim::cylinder(0.05f, kPistolMuzzle, 16), place({kPistolMuzzle * 0.5f, 0, 0}, {0, 0, 90}), kPistolDark);
  m.append(prim::torus(0.05f, 0.014f, 16, 6), place({kPistolMuzzle, 0, 0}, {0, 0, 90}), kPistolSilver);
  return m;
}

MeshData pistolGrip() {
  MeshData m;
  // The negative tilt swings the foot of the grip backwards, away from the muzzle. Its top reaches
  // slightly above the origin and so tucks into the frame.
  m.append(prim::roundedBox({0.16f, 0.36f, 0.15f}, 0.05f, 3), place({-0.12f, -0.13f, 0}, {0, 0, -16}), kPistolDark);
  // Wooden panels on both faces.
  m.append(prim::roundedBox({0.11f, 0.26f, 0.17f}, 0.04f, 3), place({-0.125f, -0.14f, 0}, {0, 0, -16}), pal::kWood);
  m.append(prim::torus(0.07f, 0.018f, 16, 6), place({0.04f, -0.03f, 0}, {90, 0, 0}), kPistolDark);
  return m;
}

MeshData waterBody() {
  MeshData m;
  m.append(prim::roundedBox({0.72f, 0.26f, 0.25f}, 0.11f, 4), place({0.0f, 0.1f, 0}), kWaterBlue);
  m.append(prim::roundedBox({0.5f, 0.06f, 0.27f}, 0.03f, 2), place({0.04f, 0.06f, 0}), kWhite);
  // Centred on the body's rear face (half of 0.72 is 0.36) and flattened along X, so about half of
  // it shows as a rounded end.
  m.append(prim::sphere(0.12f, 16, 10), place({-0.36f, 0.1f, 0}, {0, 0, 0}, {0.6f, 1, 1}), kWaterOrange);
  // The tank's saddle.
  m.append(prim::roundedBox({0.3f, 0.06f, 0.16f}, 0.03f, 2), place({-0.06f, 0.245f, 0}), kWhite);
  return m;
}

// A mesh of its own because `buildModel` draws it with the translucent water material, while the
// gun's other parts use the toon one. No colour is given here for that reason.
MeshData waterTank() {
  MeshData m = prim::capsule(0.15f, 0.26f, 24, 8);
  m.transform(place({0, 0, 0}, {0, 0, 90}));
  return m;
}

MeshData waterCap() {
  MeshData m;
  m.append(prim::cylinder(0.06f, 0.06f, 16), place({0, 0, 0}), sf::rgb(0xFFD93B));
  m.append(prim::cylinder(0.03f, 0.05f, 12), place({0, 0.05f, 0}), sf::rgb(0xFFD93B));
  return m;
}

MeshData waterBarrel() {
  MeshData m;
  m.append(prim::cylinder(0.06f, 0.36f, 18), place({0.18f, 0, 0}, {0, 0, 90}), kWhite);
  // A cylinder looks the same turned either way, but a cone has two different ends: -90 sends its
  // local +Y end forward.
  m.append(prim::cone(0.07f, 0.14f, 18), place({0.43f, 0, 0}, {0, 0, -90}), kWaterOrange);
  // The pump under the nozzle.
  m.append(prim::roundedBox({0.2f, 0.09f, 0.15f}, 0.04f, 3), place({0.16f, -0.1f, 0}), kWaterOrange);
  return m;
}

MeshData waterGrip() {
  MeshData m;
  m.append(prim::roundedBox({0.16f, 0.34f, 0.2f}, 0.07f, 3), place({-0.12f, -0.12f, 0}, {0, 0, -12}), kWaterOrange);
  m.append(prim::torus(0.08f, 0.022f, 16, 6), place({0.05f, -0.04f, 0}, {90, 0, 0}), kWhite);
  return m;
}

MeshData candyBody() {
  MeshData m;
  m.append(prim::roundedBox({0.64f, 0.3f, 0.26f}, 0.14f, 4), place({0.0f, 0.12f, 0}), kCandyPink);
  // White swirl stripes across the body, and sprinkles.
  for (int i = 0; i < 3; ++i) {
    m.append(prim::roundedBox({0.06f, 0.34f, 0.275f}, 0.03f, 2),
             place({-0.18f + 0.17f * static_cast<float>(i), 0.12f, 0}, {0, 0, 30}), kWhite);
  }
  // One entry per pass of the loop below. The far side reads the list backwards, which swaps only
  // the middle two colours, as both ends are the same yellow.
  const glm::vec3 sprinkle[] = {sf::rgb(0xFFD93B), kCandyMint, sf::rgb(0x5CC8FF), sf::rgb(0xFFD93B)};
  for (int i = 0; i < 4; ++i) {
    const float x = -0.2f + 0.14f * static_cast<float>(i);
    m.append(prim::capsule(0.012f, 0.04f, 8, 3), place({x, 0.24f, 0.1f}, {0, 0, 40.0f * static_cast<float>(i)}),
             sprinkle[i]);
    m.append(prim::capsule(0.012f, 0.04f, 8, 3),
             place({x + 0.05f, 0.24f, -0.1f}, {0, 0, -30.0f * static_cast<float>(i)}), sprinkle[3 - i]);
  }
  return m;
}

MeshData candyPop() {
  MeshData m;
  // The stick's lower end is at -0.26. With the pop placed at y = 0.52 that is 0.26, just under
  // the body's top at 0.27, so no gap shows.
  m.append(prim::cylinder(0.022f, 0.24f, 10), place({0, -0.14f, 0}), kWhite);
  // A swirl disc facing the viewer from either side: rings of alternating colour.
  m.append(prim::sphere(0.05f, 12, 8), place({0, 0, 0}, {0, 0, 0}, {1, 1, 0.6f}), kCandyPink);
  for (int i = 0; i < 4; ++i) {
    const float r = 0.06f + 0.035f * static_cast<float>(i);
    m.append(prim::torus(r, 0.022f, 28, 6), place({0, 0, 0}, {90, 0, 0}, {1, 1, 1.4f}),
             i % 2 == 0 ? kWhite : kCandyPink);
  }
  return m;
}

MeshData candyBarrel() {
  MeshData m;
  constexpr int kBands = 6;
  // The last 0.04 is left for the end ring: (0.52 - 0.04) / 6 gives bands 0.08 long, centred at
  // 0.04, 0.12 and so on up to 0.44.
  const float band = (kCandyMuzzle - 0.04f) / static_cast<float>(kBands);
  for (int i = 0; i < kBands; ++i) {
    m.append(prim::cylinder(0.075f, band, 18), place({band * (static_cast<float>(i) + 0.5f), 0, 0}, {0, 0, 90}),
             i % 2 == 0 ? pal::kApple : kWhite);
  }
  m.append(prim::torus(0.075f, 0.03f, 18, 8), place({kCandyMuzzle - 0.03f, 0, 0}, {0, 0, 90}), kCandyMint);
  return m;
}

MeshData candyGrip() {
  MeshData m;
  m.append(prim::roundedBox({0.17f, 0.34f, 0.21f}, 0.08f, 3), place({-0.1f, -0.12f, 0}, {0, 0, -14}), kCandyMint);
  m.append(prim::torus(0.08f, 0.022f, 16, 6), place({0.05f, -0.04f, 0}, {90, 0, 0}), kWhite);
  return m;
}

MeshData scifiCell() {
  MeshData m;
  m.append(prim::capsule(0.055f, 0.24f, 16, 6), place({0, 0, 0}, {0, 0, 90}), kScifiGlow, 1.0f);
  m.append(prim::roundedBox({0.04f, 0.1f, 0.13f}, 0.015f, 2), place({-0.17f, -0.02f, 0}), sf::rgb(0x2E2E3A));
  m.append(prim::roundedBox({0.04f, 0.1f, 0.13f}, 0.015f, 2), place({0.17f, -0.02f, 0}), sf::rgb(0x2E2E3A));
  return m;
}

MeshData scifiFins() {
  MeshData m;
  // Same tilt on both sides, with only z mirrored, so the two fins line up when seen from the
  // side.
  for (int i = 0; i < 2; ++i) {
    m.append(prim::roundedBox({0.16f, 0.12f, 0.03f}, 0.012f, 2), place({0, 0, i == 0 ? 0.1f : -0.1f}, {0, 0, 28}),
             sf::rgb(0x5B2BB0));
  }
  return m;
}

MeshData hammer() {
  MeshData m;
  // Raised by half its height to put the foot at the origin, so turning the hammer object swings
  // it about its foot.
  m.append(prim::roundedBox({0.05f, 0.13f, 0.07f}, 0.02f, 2), place({0, 0.065f, 0}), kPistolDark);
  m.append(prim::sphere(0.04f, 10, 6), place({-0.01f, 0.13f, 0}), sf::rgb(0x6A6A78));
  return m;
}

MeshData nerfRail() {
  MeshData m;
  m.append(prim::roundedBox({0.36f, 0.06f, 0.12f}, 0.025f, 2), place({0, 0, 0}), sf::rgb(0x2F6BFF));
  for (int i = 0; i < 4; ++i) {
    m.append(prim::roundedBox({0.03f, 0.03f, 0.13f}, 0.01f, 1),
             place({-0.12f + 0.08f * static_cast<float>(i), 0.04f, 0}), sf::rgb(0xFFD93B));
  }
  return m;
}

// --- building ----------------------------------------------------------------------------

sf::SceneObject& part(sf::Scene& scene, sf::SceneObject& model, const char* name, const char* meshName,
                      const char* materialName, glm::vec3 pos, glm::vec3 euler = glm::vec3(0.0f),
                      glm::vec3 scale = glm::vec3(1.0f)) {
  auto& p = scene.create(name, &model);
  p.setLocalPosition(pos);
  p.setLocalRotation(glm::quat(glm::radians(euler)));
  p.setLocalScale(scale);
  // Both are looked up by name at this moment, so they must already be registered.
  p.add<sf::Renderer>(content::mesh(meshName), content::material(materialName));
  return p;
}

// `along` is counted from the barrel's origin, not the model's. Only X is set, which puts the
// muzzle on the barrel's axis.
sf::SceneObject& muzzleAt(sf::Scene& scene, sf::SceneObject& barrel, float along) {
  auto& m = scene.create("muzzle", &barrel);
  m.setLocalPosition({along, 0.0f, 0.0f});
  return m;
}

// A model from the shared library's variant: body, barrel on its mount, grip.
Model libraryModel(sf::Scene& scene, sf::SceneObject& model, int variant, const char* material) {
  const std::string base = "gun" + std::to_string(variant + 1);
  part(scene, model, "body", (base + "_body").c_str(), material, {});
  auto& barrel = part(scene, model, "barrel", (base + "_barrel").c_str(), material, meshes::gunBarrelMount(variant));
  part(scene, model, "grip", (base + "_grip").c_str(), material, {});
  // The library gives the muzzle in model space, so the mount is taken off to make it local to the
  // barrel: a muzzle at 0.8 on a mount at 0.3 would give 0.5.
  const float along = meshes::gunMuzzle(variant).x - meshes::gunBarrelMount(variant).x;
  return {&model, &muzzleAt(scene, barrel, along)};
}

}  // namespace

void registerGunAssets() {
  // Looking first keeps a repeated call from adding the material twice.
  if (!sf::materials().find(kWaterMaterial)) {
    sf::Material water;
    water.color = sf::rgb(0x6CCBFF);
    water.opacity = 0.6f;
    water.gloss = 1.0f;
    water.rim = 1.5f;
    sf::materials().add(kWaterMaterial, water);
  }
  // These names are matched as plain text by `buildModel` and `Guns.cpp`, so a rename has to be
  // made in both places; the compiler will not catch a mismatch.
  addMesh("guns/pistol_body", pistolBody);
  addMesh("guns/pistol_barrel", pistolBarrel);
  addMesh("guns/pistol_grip", pistolGrip);
  addMesh("guns/water_body", waterBody);
  addMesh("guns/water_tank", waterTank);
  addMesh("guns/water_cap", waterCap);
  addMesh("guns/water_barrel", waterBarrel);
  addMesh("guns/water_grip", waterGrip);
  addMesh("guns/candy_body", candyBody);
  addMesh("guns/candy_pop", candyPop);
  addMesh("guns/candy_barrel", candyBarrel);
  addMesh("guns/candy_grip", candyGrip);
  addMesh("guns/scifi_cell", scifiCell);
  addMesh("guns/scifi_fins", scifiFins);
  addMesh("guns/nerf_rail", nerfRail);
  addMesh("guns/hammer", hammer);
  // Used by the white veil and the sight line's dashes. Being one unit wide and high, it takes its
  // final size directly from the object's scale.
  addMesh("guns/quad", [] { return prim::quad({1.0f, 1.0f}); });
  // So few segments with flat shading give visible facets instead of a smooth ball. Radius 0.5
  // makes it one unit across before scaling.
  addMesh("guns/ice_shard", [] { return sf::flatShaded(prim::sphere(0.5f, 6, 4)); });
}

Model buildModel(sf::Scene& scene, sf::SceneObject& parent, std::size_t gunNo, const char* name) {
  auto& model = scene.create(name, &parent);
  // The numbers here must agree with `kModelNames` and `flashColor`. Zero, and anything above 5,
  // ends in the default gun.
  switch (gunNo) {
    case 1: {
      Model m = libraryModel(scene, model, kScifiVariant, kToonMaterial);
      part(scene, model, "cell", "guns/scifi_cell", kToonMaterial, {0.0f, 0.34f, 0.0f});
      part(scene, model, "fins", "guns/scifi_fins", kToonMaterial, {-0.3f, 0.3f, 0.0f});
      return m;
    }
    case 2: {
      Model m = libraryModel(scene, model, kGoldVariant, kGlossMaterial);
      // The two gems are turned opposite ways about X, so the same side of the mesh faces outward
      // on both flanks.
      part(scene, model, "gem", "gem", kGlossMaterial, {-0.04f, 0.1f, 0.135f}, {90, 0, 0}, glm::vec3(0.22f));
      part(scene, model, "gem back", "gem", kGlossMaterial, {-0.04f, 0.1f, -0.135f}, {-90, 0, 0}, glm::vec3(0.22f));
      return m;
    }
    case 3: {
      part(scene, model, "body", "guns/pistol_body", kToonMaterial, {});
      auto& barrel = part(scene, model, "barrel", "guns/pistol_barrel", kToonMaterial, kPistolMount);
      part(scene, model, "grip", "guns/pistol_grip", kToonMaterial, {});
      return {&model, &muzzleAt(scene, barrel, kPistolMuzzle)};
    }
    case 4: {
      part(scene, model, "body", "guns/water_body", kToonMaterial, {});
      // The tank's radius of 0.15 puts its underside at 0.27, barely sunk into the saddle, whose
      // top is at 0.275. The cap at 0.58 overlaps the tank's top at 0.57.
      part(scene, model, "tank", "guns/water_tank", kWaterMaterial, {-0.06f, 0.42f, 0.0f});
      part(scene, model, "cap", "guns/water_cap", kToonMaterial, {-0.06f, 0.58f, 0.0f});
      auto& barrel = part(scene, model, "barrel", "guns/water_barrel", kToonMaterial, kWaterMount);
      part(scene, model, "grip", "guns/water_grip", kToonMaterial, {});
      return {&model, &muzzleAt(scene, barrel, kWaterMuzzle)};
    }
    case 5: {
      part(scene, model, "body", "guns/candy_body", kToonMaterial, {});
      part(scene, model, "lollipop", "guns/candy_pop", kToonMaterial, {-0.1f, 0.52f, 0.0f});
      auto& barrel = part(scene, model, "barrel", "guns/candy_barrel", kToonMaterial, kCandyMount);
      part(scene, model, "grip", "guns/candy_grip", kToonMaterial, {});
      return {&model, &muzzleAt(scene, barrel, kCandyMuzzle)};
    }
    default: {
      Model m = libraryModel(scene, model, kNerfVariant, kToonMaterial);
      part(scene, model, "rail", "guns/nerf_rail", kToonMaterial, {0.02f, 0.3f, 0.0f});
      return m;
    }
  }
}

// `buildSide` stores this in the flash's looks, where it tints both the star and the tracer.
glm::vec4 flashColor(std::size_t gunNo) {
  switch (gunNo) {
    case 1: return {0.45f, 0.95f, 1.0f, 1.0f};
    case 2: return {1.0f, 0.85f, 0.3f, 1.0f};
    case 3: return {1.0f, 0.97f, 0.85f, 1.0f};
    case 4: return {0.45f, 0.8f, 1.0f, 1.0f};
    case 5: return {1.0f, 0.5f, 0.8f, 1.0f};
    default: return {1.0f, 0.85f, 0.3f, 1.0f};
  }
}

}  // namespace content::guns
