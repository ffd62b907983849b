#include "content/guns/Guns.h"

#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/anim/ClipLibrary.h"
#include "content/audio/SoundLibrary.h"
#include "content/guns/GunKit.h"
#include "content/guns/MuzzleFlash.h"
#include "content/guns/TapLock.h"
#include "content/meshes/MeshLibrary.h"
#include "engine/core/Scene.h"
#include "engine/media/Animator.h"
#include "engine/media/AudioSource.h"
#include "engine/render/Renderer.h"
#include "game/shooting/allgunmech.h"
#include "game/shooting/controller1.h"
#include "game/shooting/controller2.h"
#include "game/shooting/scifimech.h"
#include "game/shop/buygun.h"
#include "game/shop/gunchanger.h"
#include "game/shop/gunreappear.h"
#include "game/shop/itselfgun.h"
#include "game/shop/othergun.h"

namespace content::guns {

namespace {

// The guns come in from the edges (their backs a little past them) and sit in front of the field
// plane, so fruit falls behind a long barrel's tip; their rays run in the plane.
constexpr float kGunX = 2.55f;
constexpr float kGunY = -2.0f;
constexpr float kGunZ = 0.6f;
constexpr float kGunScale = 1.0f;
// Height of the barrels above the holder's origin (the grip's top).
constexpr float kBarrelHeight = 0.12f;

std::shared_ptr<const sf::Sound> sound(std::string_view name) { return SoundLibrary::shared().find(name); }

sf::AudioSource* audio(sf::SceneObject& on, std::shared_ptr<const sf::Sound> s) {
  return &on.add<sf::AudioSource>(std::move(s));
}

sf::SceneObject& shape(sf::Scene& scene, const char* name, sf::SceneObject* parent, const char* meshName,
                       const char* materialName) {
  auto& obj = scene.create(name, parent);
  obj.add<sf::Renderer>(content::mesh(meshName), content::material(materialName));
  return obj;
}

std::string sided(const char* name, Side side) { return side == Side::Left ? name : std::string(name) + " R"; }

// One side's gun without its controller: holder, models, hammer, flash, aim and allgunmech.
GunSide buildSide(sf::Scene& scene, Side side, GunKit& kit) {
  const bool left = side == Side::Left;
  GunSide g;
  auto& root = scene.create(left ? "left gun" : "right gun");
  root.setPosition({left ? -kGunX : kGunX, kGunY, kGunZ});
  // The right gun is the left one turned about y, so both models point into the field.
  if (!left) root.setRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
  root.setLocalScale(glm::vec3(kGunScale));

  g.holder = &scene.create(left ? "gunholder1" : "gunholder2", &root);
  g.animator = &g.holder->add<sf::Animator>();
  addGunStates(*g.animator, side);

  std::array<Model, kModels> models;
  for (std::size_t n = 0; n < kModels; ++n) {
    models[n] = buildModel(scene, *g.holder, n, sided(kModelNames[n], side).c_str());
    g.models[n] = models[n].object;
    if (n > 0) models[n].object->deactivate();
  }

  auto& hammer = shape(scene, "hairpin", g.holder, "guns/hammer", kToonMaterial);
  hammer.setLocalPosition({-0.36f, 0.2f, 0.0f});
  hammer.setLocalRotation(glm::quat(glm::radians(glm::vec3(0, 0, 20))));
  g.hairpin = &hammer.add<sf::Animator>();
  addHairpinStates(*g.hairpin, side);

  auto& flash = shape(scene, "muzzle flash", g.holder, "star", kFlatMaterial);
  flash.setLocalScale(glm::vec3(0.55f));
  auto& look = flash.add<MuzzleFlash>();
  for (std::size_t n = 0; n < kModels; ++n) look.looks.push_back({models[n].object, models[n].muzzle, flashColor(n)});
  flash.deactivate();
  g.muzzleflash = &flash;

  // Outside the holder, so the recoil and the idle bob never turn the ray.
  g.aim = &scene.create("gun", &root);
  g.aim->setPosition({left ? -kGunX : kGunX, kGunY + kBarrelHeight * kGunScale, 0.0f});
  g.aim->setLocalRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));

  g.allgunmechObject = &scene.create(left ? "left allgunmech" : "right allgunmech", &root);
  g.allgunmech = &g.allgunmechObject->add<game::allgunmech>();
  g.allgunmech->scifigun = g.models[1];
  g.allgunmech->goldgun = g.models[2];
  g.allgunmech->pistol = g.models[3];
  g.allgunmech->watergun = g.models[4];
  g.allgunmech->candygun = g.models[5];

  for (std::size_t n = 1; n < kModels; ++n) {
    auto& mech = g.models[n]->add<game::scifimech>();
    mech.Aura = &kit.auras[n - 1];
    mech.Pos = models[n].muzzle;
    mech.missSoundtrack = audio(*g.models[n], SoundLibrary::shared().gunShot(static_cast<int>(n)));
    mech.hitSoundtrack = audio(*g.models[n], SoundLibrary::shared().gunHit(static_cast<int>(n)));
  }
  return g;
}

// The right models follow the left ones: othergun shows a twin, itselfgun hides it again, and a
// left shop model that starts up shown brings its twin along (scifimech's gun2). A right model
// has no twin to bring: its gun2 is itself, so nothing on the right can show a left model.
void pairSides(GunSide& l, GunSide& r) {
  for (std::size_t n = 0; n < kModels; ++n) {
    sf::SceneObject& a = *l.models[n];
    sf::SceneObject& b = *r.models[n];
    a.add<game::othergun>().other = &b;
    b.add<game::itselfgun>().other = &a;
    if (auto* mech = a.get<game::scifimech>()) mech->gun2 = &b;
    if (auto* mech = b.get<game::scifimech>()) mech->gun2 = &b;
    for (auto [self, twin, side] : {std::tuple{&a, &b, &l}, std::tuple{&b, &a, &r}}) {
      auto& hide = self->add<game::gunchanger>();
      hide.nerf2 = twin;
      hide.setEnabled(false);
      side->gunchangers[n] = &hide;
      auto& show = self->add<game::gunreappear>();
      show.nerf2 = twin;
      show.setEnabled(false);
      side->gunreappears[n] = &show;
    }
  }
}

template <class Controller>
void wireController(Controller& c, GunSide& own, GunSide& other, GunParts& parts) {
  c.gun = own.aim;
  c.Gun = own.animator;
  c.Gun2 = other.animator;
  c.muzzleflash = own.muzzleflash;
  c.whiteflash = parts.whiteflash;
  c.freezObject = &parts.kit->ice;
  c.controller = parts.controller;
  c.Allgunmech = own.allgunmechObject;
  c.nerfMesh = own.models[0];
  sf::SceneObject& self = c.object();
  c.bombblast = audio(self, sound(sounds::kBombBlast));
  c.fruitburst = audio(self, sound(sounds::kFruitBurst));
  c.gunsound = audio(self, sound(sounds::kShot));
  c.glassbreak = audio(self, sound(sounds::kGlassBreak));
  c.icebreak = audio(self, sound(sounds::kIceBreak));
  c.icehit = audio(self, sound(sounds::kIceHit));
  if (auto* flash = own.muzzleflash->get<MuzzleFlash>()) flash->shooter = &c;
}

BuySlot slotFor(std::size_t gunNo, const GunSide& l, const GunSide& r) {
  BuySlot s;
  s.GunL = l.models[gunNo];
  s.GunR = r.models[gunNo];
  s.Gunholder = l.models[0];
  s.other.push_back(r.models[0]);
  for (const GunSide* side : {&l, &r}) {
    for (std::size_t n = 1; n < kModels; ++n) {
      if (n != gunNo) s.other.push_back(side->models[n]);
    }
  }
  return s;
}

// A faint dashed line between the two guns' muzzles: the only line the shots ever take.
void sightLine(sf::Scene& scene, const GunParts& parts) {
  const glm::vec3 from = parts.left.aim->position();
  const glm::vec3 to = parts.right.aim->position();
  auto& line = scene.create("sight line");
  constexpr int kDashes = 26;
  constexpr float kGapShare = 0.45f;
  const float step = (to.x - from.x) / static_cast<float>(kDashes);
  for (int i = 0; i < kDashes; ++i) {
    auto& dash = scene.create("sight dash", &line);
    dash.add<sf::Renderer>(content::mesh("guns/quad"), content::material(kFlatMaterial))
        .setTint({1.0f, 1.0f, 1.0f, 0.42f});
    // Just behind the field plane, so the targets cover it.
    dash.setPosition({from.x + step * (static_cast<float>(i) + 0.5f), from.y, -0.05f});
    dash.setLocalScale({step * (1.0f - kGapShare), 0.04f, 1.0f});
  }
}

}  // namespace

GunParts buildGuns(sf::Scene& scene) {
  if (!content::mesh("gun1_body")) registerMeshes();
  registerGunAssets();

  GunParts parts;
  parts.kit = &scene.create("gun kit").add<GunKit>();

  auto& controller = scene.create("controller");
  parts.controller = &controller;
  parts.tapLock = &controller.add<TapLock>();

  // A veil just in front of the camera, over the whole view.
  auto& veil = shape(scene, "white flash", nullptr, "guns/quad", kFlatMaterial);
  veil.setPosition({0.0f, 0.0f, 9.0f});
  veil.setLocalScale({6.0f, 10.0f, 1.0f});
  veil.get<sf::Renderer>()->setTint({1.0f, 1.0f, 1.0f, 0.55f});
  veil.deactivate();
  parts.whiteflash = &veil;

  parts.left = buildSide(scene, Side::Left, *parts.kit);
  parts.right = buildSide(scene, Side::Right, *parts.kit);
  pairSides(parts.left, parts.right);

  // Each controller rides on its holder, so the ice it puts on the gun shakes with the gun.
  parts.left.controllerObject = &scene.create("left gun controller", parts.left.holder);
  parts.controller1 = &parts.left.controllerObject->add<game::controller1>();
  wireController(*parts.controller1, parts.left, parts.right, parts);
  parts.controller1->hairpin = parts.left.hairpin;

  parts.right.controllerObject = &scene.create("right gun controller", parts.right.holder);
  parts.controller2 = &parts.right.controllerObject->add<game::controller2>();
  wireController(*parts.controller2, parts.right, parts.left, parts);
  parts.controller2->hairpin2 = parts.right.hairpin;

  for (std::size_t slot = 0; slot < GunParts::kShopGuns; ++slot) {
    parts.buySlots[slot] = slotFor(slot + 1, parts.left, parts.right);
  }
  registerPictures(parts.left.models);
  sightLine(scene, parts);
  return parts;
}

void applyBuySlot(const BuySlot& slot, game::buygun& button) {
  button.GunL = slot.GunL;
  button.GunR = slot.GunR;
  button.Gunholder = slot.Gunholder;
  button.other = slot.other;
}

}  // namespace content::guns
