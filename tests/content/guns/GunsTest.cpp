/*
 * Tests the pair of guns from their wiring up to real taps on the screen. A case builds both sides
 * with buildIn, adds the shop, tap controls or targets it needs, drives them through the game's
 * own calls and then inspects models, animators, sounds and tracers. Model 0 is the default gun
 * and models 1 to 5 are the shop guns, so shop slot n belongs to model n + 1. The right side
 * follows the left one a frame later when the shop switches only the left models, which is why
 * many steps run a frame before they check.
 */
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <tuple>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "content/anim/ClipLibrary.h"
#include "content/guns/GunKit.h"
#include "content/guns/Guns.h"
#include "content/guns/TapLock.h"
#include "content/meshes/MeshLibrary.h"
#include "engine/core/Scene.h"
#include "engine/media/Animator.h"
#include "engine/media/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Renderer.h"
#include "engine/render/Tracers.h"
#include "engine/ui/Button.h"
#include "game/effects/bombblast.h"
#include "game/effects/brok_glash.h"
#include "game/effects/explosion.h"
#include "game/effects/fexplode.h"
#include "game/shooting/allgunmech.h"
#include "game/shooting/controller1.h"
#include "game/shooting/controller2.h"
#include "game/shooting/scifimech.h"
#include "game/shop/buygun.h"
#include "game/shop/gunchanger.h"
#include "game/shop/gunreappear.h"
#include "game/shop/shopmechanism.h"
#include "game/state/SharedState.h"
#include "support/GameFixture.h"

namespace {

using content::guns::BuySlot;
using content::guns::GunParts;
using content::guns::GunSide;
using content::guns::kModels;
using sftest::GameFixture;

// Targets in these columns lie in the path of both guns, since the guns fire towards each other
// along x. The left gun meets the left column first, the right gun the right one.
constexpr float kLeftColumn = -1.6f;
constexpr float kRightColumn = 1.6f;

// The frame after the build lets first-frame work finish, so the tests start from a settled scene.
GunParts buildIn(GameFixture& f) {
  GunParts p;
  f.build([&] { p = content::guns::buildGuns(f.scene()); });
  f.frame();
  return p;
}

// A null source or an unset sound becomes "(none)", so a wiring mistake fails as a readable name
// comparison instead of a crash.
std::string soundOf(const sf::AudioSource* source) {
  return source && source->sound ? source->sound->name() : std::string("(none)");
}

int shownModels(const GunSide& side) {
  return static_cast<int>(
      std::count_if(side.models.begin(), side.models.end(), [](const sf::SceneObject* m) { return m->isActive(); }));
}

// Gives the first active model, or kModels when none is shown. It does not notice a second active
// one, so the tests pair it with shownModels.
std::size_t shownGun(const GunSide& side) {
  for (std::size_t n = 0; n < kModels; ++n) {
    if (side.models[n]->isActive()) return n;
  }
  return kModels;
}

/// A solid target on the field plane at the guns' height.
sf::SceneObject& targetAt(GameFixture& f, const GunParts& p, const std::string& name, float x, float radius = 0.4f) {
  // The height is taken from the left aim even for targets meant for the right gun, so the two
  // aims must be level to within the collider's radius.
  auto& t = f.add(name).at({x, p.left.aim->position().y, 0.0f}).object();
  t.add<sf::Collider>(sf::ColliderShape::sphere(radius));
  return t;
}

// --- the controllers' fields ---------------------------------------------------------------

struct SideCase {
  // Holds functions instead of pointers because the table is static while the parts come into
  // being with each test's build. The same checks can then run for both sides.
  const char* name;
  game::ShootingController* (*controller)(const GunParts&);
  // Needs its own accessor, since the two controllers keep this animator under different names,
  // hairpin and hairpin2, while the other fields are reached through the shared base.
  sf::Animator* (*hairpin)(const GunParts&);
  const GunSide& (*own)(const GunParts&);
  const GunSide& (*other)(const GunParts&);
};

const SideCase kSides[] = {
    {"controller1", [](const GunParts& p) -> game::ShootingController* { return p.controller1; },
     [](const GunParts& p) { return p.controller1->hairpin; },
     [](const GunParts& p) -> const GunSide& { return p.left; },
     [](const GunParts& p) -> const GunSide& { return p.right; }},
    {"controller2", [](const GunParts& p) -> game::ShootingController* { return p.controller2; },
     [](const GunParts& p) { return p.controller2->hairpin2; },
     [](const GunParts& p) -> const GunSide& { return p.right; },
     [](const GunParts& p) -> const GunSide& { return p.left; }},
};

TEST(GunParts, EveryFieldOfBothControllersInTheGunsAreaIsSet) {
  GameFixture f;
  const GunParts p = buildIn(f);
  for (const SideCase& s : kSides) {
    SCOPED_TRACE(s.name);
    const game::ShootingController& c = *s.controller(p);
    const GunSide& own = s.own(p);
    EXPECT_EQ(c.range, 100.0f);
    EXPECT_EQ(c.framtoflash, 1);
    EXPECT_EQ(c.gun, own.aim);
    // Gun is the controller's own side and Gun2 the opposite one, which lets a single controller
    // animate both guns. Swapping them would still leave two non-null fields, so they are compared
    // with the exact sides.
    EXPECT_EQ(c.Gun, own.animator);
    EXPECT_EQ(c.Gun2, s.other(p).animator);
    EXPECT_NE(c.Gun, c.Gun2);
    EXPECT_EQ(s.hairpin(p), own.hairpin);
    ASSERT_NE(own.hairpin, nullptr);
    EXPECT_EQ(c.muzzleflash, own.muzzleflash);
    EXPECT_EQ(c.whiteflash, p.whiteflash);
    ASSERT_NE(c.muzzleflash, nullptr);
    ASSERT_NE(c.whiteflash, nullptr);
    EXPECT_FALSE(c.muzzleflash->isActive());
    EXPECT_FALSE(c.whiteflash->isActive());
    // Compared by address: both controllers must point at the one ice object owned by the kit, not
    // at copies of it.
    EXPECT_EQ(c.freezObject, &p.kit->ice);
    EXPECT_EQ(c.controller, p.controller);
    EXPECT_EQ(c.Allgunmech, own.allgunmechObject);
    EXPECT_EQ(c.nerfMesh, own.models[0]);
    EXPECT_EQ(soundOf(c.bombblast), "bomb blast");
    EXPECT_EQ(soundOf(c.fruitburst), "fruit burst");
    EXPECT_EQ(soundOf(c.gunsound), "gun shot");
    EXPECT_EQ(soundOf(c.glassbreak), "glass break");
    EXPECT_EQ(soundOf(c.icebreak), "ice break");
    EXPECT_EQ(soundOf(c.icehit), "ice hit");
    // The HUD's and the flow's are the wiring's.
    EXPECT_EQ(c.xpcounter, nullptr);
    EXPECT_EQ(c.xpbar, nullptr);
    EXPECT_EQ(c.GameManagers, nullptr);

    // A bomb deactivates `controller`: the controller's own object must stay live below it.
    EXPECT_EQ(&c.object(), own.controllerObject);
    // The walk begins at the controller's own object, so it rules out that object as well as its
    // ancestors.
    for (const sf::SceneObject* o = &c.object(); o; o = o->parent()) EXPECT_NE(o, p.controller);
  }
  EXPECT_NE(p.controller1->gun, p.controller2->gun);
  EXPECT_NE(p.controller1->muzzleflash, p.controller2->muzzleflash);
}

TEST(GunParts, EachSidesAllgunmechKnowsItsFiveShopModelsWithCompleteMechanisms) {
  GameFixture f;
  const GunParts p = buildIn(f);
  for (const GunSide* side : {&p.left, &p.right}) {
    const game::allgunmech& all = *side->allgunmech;
    ASSERT_EQ(side->allgunmechObject->get<game::allgunmech>(), &all);
    // Listed in model order from model 1 on, so entry n - 1 belongs to model n: model 4 pairs with
    // watergun, "water shot" and the fourth aura.
    const sf::SceneObject* fields[] = {all.scifigun, all.goldgun, all.pistol, all.watergun, all.candygun};
    const char* shots[] = {"scifi shot", "gold shot", "pistol shot", "water shot", "candy shot"};
    const char* hits[] = {"scifi hit", "gold hit", "pistol hit", "water hit", "candy hit"};
    for (std::size_t n = 1; n < kModels; ++n) {
      SCOPED_TRACE(side->models[n]->name());
      EXPECT_EQ(fields[n - 1], side->models[n]);
      const auto* mech = side->models[n]->get<game::scifimech>();
      ASSERT_NE(mech, nullptr);
      EXPECT_EQ(mech->Aura, &p.kit->auras[n - 1]);
      ASSERT_NE(mech->Pos, nullptr);
      ASSERT_NE(mech->gun2, nullptr);
      EXPECT_EQ(soundOf(mech->missSoundtrack), shots[n - 1]);
      EXPECT_EQ(soundOf(mech->hitSoundtrack), hits[n - 1]);
    }
    // The default gun has no such mechanism; its shot and hit sounds come from the controller
    // instead.
    EXPECT_EQ(side->models[0]->get<game::scifimech>(), nullptr);
  }
  // A left model brings its right twin along; a right one brings nothing from the left.
  for (std::size_t n = 1; n < kModels; ++n) {
    EXPECT_EQ(p.left.models[n]->get<game::scifimech>()->gun2, p.right.models[n]);
    // A right model names itself as its twin, so bringing up the twin from the right side cannot
    // switch a left model on.
    EXPECT_EQ(p.right.models[n]->get<game::scifimech>()->gun2, p.right.models[n]);
  }
}

TEST(GunParts, OnlyTheDefaultGunIsShownAtStartAndTheHoldersKnowEveryGunState) {
  GameFixture f;
  const GunParts p = buildIn(f);
  // Drops what the build logged, so a line found at the end comes from the animator calls below.
  f.clearLog();
  const std::vector<std::string> gunStates{"idle", "hit", "freezvibrate", "freezblast", "dead"};
  // The level-up state and the hairpin state have different names on the two sides, while the five
  // gun states are common to both.
  for (const auto& [side, flip, hairpin] :
       {std::tuple{&p.left, "levelupgun", "hairpin"}, std::tuple{&p.right, "levelupgun2", "hairpin2"}}) {
    EXPECT_EQ(shownGun(*side), 0u);
    EXPECT_EQ(shownModels(*side), 1);
    for (const sf::SceneObject* model : side->models) {
      EXPECT_FALSE(model->children().empty());
      for (const sf::SceneObject* part : model->children())
        EXPECT_NE(part->get<sf::Renderer>(), nullptr) << part->path();
    }
    std::vector<std::string> states = gunStates;
    states.push_back(flip);
    for (const std::string& state : states) {
      // The state is read back at once, with no frame in between, so play has to select it
      // immediately.
      side->animator->play(state);
      EXPECT_EQ(side->animator->currentState(), state);
    }
    side->hairpin->play(hairpin);
    EXPECT_EQ(side->hairpin->currentState(), hairpin);
  }
  // The text after the stream operator is evaluated only on failure, so front() is not called on
  // an empty list.
  EXPECT_TRUE(f.logLines().empty()) << f.logLines().front();
}

// --- aim -------------------------------------------------------------------------------------

TEST(GunAim, EachGunsRayCrossesItsOwnColumnFirstAndReachesTheOtherSide) {
  GameFixture f;
  const GunParts p = buildIn(f);
  auto ray = [&](const sf::SceneObject* aim) {
    // A gun fires along its aim's negative right axis. For the left gun that is +x, so its aim's
    // own right axis points to -x; the right gun is the other way round.
    return sf::Physics::rayCast(f.scene(), aim->position(), -aim->right(), p.controller1->range);
  };
  // Targets are placed at z 0, so an aim off that plane could pass in front of them or behind
  // them.
  EXPECT_NEAR(p.left.aim->position().z, 0.0f, 1e-5f);
  EXPECT_NEAR(p.right.aim->position().z, 0.0f, 1e-5f);
  EXPECT_LT(glm::distance(-p.left.aim->right(), glm::vec3(1, 0, 0)), 1e-5f);
  EXPECT_LT(glm::distance(-p.right.aim->right(), glm::vec3(-1, 0, 0)), 1e-5f);

  // One target in the right column: the left ray crosses the field to it.
  auto& right = targetAt(f, p, "right column", kRightColumn);
  ASSERT_TRUE(ray(p.left.aim).has_value());
  EXPECT_EQ(ray(p.left.aim)->object, &right);
  EXPECT_EQ(ray(p.right.aim)->object, &right);
  // With both columns filled, each gun hits its own column first.
  auto& left = targetAt(f, p, "left column", kLeftColumn);
  EXPECT_EQ(ray(p.left.aim)->object, &left);
  EXPECT_EQ(ray(p.right.aim)->object, &right);
  f.scene().destroy(right);
  // The destroyed target has to be gone before the next ray, which should now pass through the
  // right column to the left one.
  f.frame();
  EXPECT_EQ(ray(p.right.aim)->object, &left);

  // The recoil and the idle bob move the gun, not its aim.
  const glm::vec3 before = p.left.aim->position();
  p.left.animator->play("hit");
  f.runFrames(3);
  // Compared exactly: the aim must not move with the animated gun even slightly, or a shot fired
  // during recoil would go astray.
  EXPECT_EQ(p.left.aim->position(), before);
  EXPECT_LT(glm::distance(-p.left.aim->right(), glm::vec3(1, 0, 0)), 1e-5f);
}

// --- purchases -------------------------------------------------------------------------------

struct Shop {
  game::shopmechanism* mech = nullptr;
  std::vector<game::buygun*> buttons;
};

Shop buildShop(GameFixture& f, const GunParts& p) {
  Shop s;
  f.build([&] {
    auto& shop = f.scene().create("shopmech");
    s.mech = &shop.add<game::shopmechanism>();
    // The shop is given only the left models. The right ones are left to their own followers,
    // which the tests below rely on.
    s.mech->scifigun = p.left.models[1];
    s.mech->goldgun = p.left.models[2];
    s.mech->pistol = p.left.models[3];
    s.mech->watergun = p.left.models[4];
    s.mech->candygun = p.left.models[5];
    s.mech->nerf = p.left.models[0];
    for (std::size_t slot = 0; slot < GunParts::kShopGuns; ++slot) {
      auto& button = f.scene().create("buy " + std::to_string(slot));
      auto& buy = button.add<game::buygun>();
      buy.tag = &f.scene().create("tag", &button);
      // Fills the button from the slot's prepared settings. The tag is created beforehand as a
      // child of the button.
      content::guns::applyBuySlot(p.buySlots[slot], buy);
      // Both lists grow in slot order, so buttons[slot] is the button that sells model slot + 1.
      s.mech->buttons.push_back(&button);
      s.buttons.push_back(&buy);
    }
  });
  f.frame();
  return s;
}

TEST(GunPurchases, AfterEachPurchaseExactlyTheBoughtModelIsShownOnEachSide) {
  GameFixture f;
  const GunParts p = buildIn(f);
  const Shop shop = buildShop(f, p);
  // A balance this large keeps the prices from deciding the outcome.
  game::coincollectionShared::coinspr = 100000;
  // Every slot once, then back to one bought earlier (a free re-selection).
  for (const std::size_t slot : {2u, 0u, 4u, 1u, 3u, 0u}) {
    SCOPED_TRACE("slot " + std::to_string(slot));
    const BuySlot& set = p.buySlots[slot];
    EXPECT_EQ(set.GunL, p.left.models[slot + 1]);
    EXPECT_EQ(set.GunR, p.right.models[slot + 1]);
    shop.buttons[slot]->Buy();
    for (const GunSide* side : {&p.left, &p.right}) {
      // Checked before a frame has run: a purchase names both GunL and GunR, so it has to switch
      // the two sides by itself.
      EXPECT_EQ(shownModels(*side), 1);
      EXPECT_EQ(shownGun(*side), slot + 1);
    }
    EXPECT_EQ(game::shopmechanismShared::gunNo, static_cast<int>(slot) + 1);
    // The twins' followers keep it so.
    f.runFrames(2);
    for (const GunSide* side : {&p.left, &p.right}) EXPECT_EQ(shownGun(*side), slot + 1);
    EXPECT_EQ(shownModels(p.left) + shownModels(p.right), 2);
  }
}

TEST(GunPurchases, TheRightSideFollowsTheShopsOwnSwitchesOfTheLeftModels) {
  GameFixture f;
  const GunParts p = buildIn(f);
  const Shop shop = buildShop(f, p);
  // Gun 4 stands for models[4], the same index the shop uses for the water gun. setgun switches
  // the left side, and the frame that follows lets the right side catch up.
  game::shopmechanismShared::gunNo = 4;
  shop.mech->setgun();  // as at a scene start with the water gun saved
  f.frame();
  EXPECT_EQ(shownGun(p.left), 4u);
  EXPECT_EQ(shownGun(p.right), 4u);
  EXPECT_EQ(shownModels(p.right), 1);

  shop.mech->defaultgun();
  f.frame();
  for (const GunSide* side : {&p.left, &p.right}) {
    EXPECT_EQ(shownGun(*side), 0u);
    EXPECT_EQ(shownModels(*side), 1);
  }
}

// A part without a renderer counts as not drawn. That makes such a model fail the drawn check
// below, but not the hidden one.
bool drawnPart(const sf::SceneObject* part) {
  const auto* renderer = part->get<sf::Renderer>();
  return renderer && renderer->isEnabled();
}

TEST(GunSwap, AChangerHidesAModelAndItsTwinAndTheReappearShowsThemAgain) {
  GameFixture f;
  const GunParts p = buildIn(f);
  auto drawn = [](const sf::SceneObject* model) {
    return std::all_of(model->children().begin(), model->children().end(), drawnPart);
  };
  // Not simply the opposite of drawn: a model with some parts shown and some not is neither, so a
  // half-finished swap fails. Both are true for a model with no parts.
  auto hidden = [](const sf::SceneObject* model) {
    return std::none_of(model->children().begin(), model->children().end(), drawnPart);
  };
  ASSERT_TRUE(drawn(p.left.models[0]) && drawn(p.right.models[0]));
  // Enabling the component is what starts the swap, and it takes effect during the next frame.
  // Only the left changer is touched, so the right model must be hidden through its twin.
  p.left.gunchangers[0]->setEnabled(true);
  f.frame();
  EXPECT_TRUE(hidden(p.left.models[0]));
  EXPECT_TRUE(hidden(p.right.models[0]));
  p.left.gunreappears[0]->setEnabled(true);
  f.frame();
  EXPECT_TRUE(drawn(p.left.models[0]));
  EXPECT_TRUE(drawn(p.right.models[0]));
  // Hiding works on the renderers and not on the active flag, so code that asks which gun is shown
  // still gets an answer during a swap.
  EXPECT_TRUE(p.left.models[0]->isActive() && p.right.models[0]->isActive());
}

// --- the freeze ice --------------------------------------------------------------------------

// Fraction of the shown model's mesh vertices that lie inside some ice shard.
float iceCover(const sf::SceneObject& model, const std::vector<sf::SceneObject*>& copies) {
  std::vector<glm::mat4> shards;
  for (const sf::SceneObject* copy : copies) {
    // Stores the way from the world into each shard's own space, so one distance test works for
    // shards that are turned or stretched.
    for (const sf::SceneObject* shard : copy->children()) shards.push_back(glm::inverse(shard->worldMatrix()));
  }
  int inside = 0, total = 0;
  for (const sf::SceneObject* part : model.children()) {
    const auto* renderer = part->get<sf::Renderer>();
    const sf::MeshData* mesh = renderer ? sf::meshes().get(renderer->mesh()) : nullptr;
    // Parts without a mesh add nothing to either count.
    if (!mesh) continue;
    for (const sf::Vertex& v : mesh->vertices) {
      const glm::vec3 world = glm::vec3(part->worldMatrix() * glm::vec4(v.position, 1.0f));
      ++total;
      // The shard mesh is a unit-diameter ball in its own space.
      inside += std::any_of(shards.begin(), shards.end(),
                            [&](const glm::mat4& toShard) {
                              // The scale is already undone here. For a shard scaled to 0.4, a
                              // vertex 0.1 from its centre comes out at 0.25 and is inside, while
                              // one 0.3 away comes out at 0.75 and is outside.
                              return glm::length(glm::vec3(toShard * glm::vec4(world, 1.0f))) <= 0.5f;
                            })
                    ? 1
                    : 0;
    }
  }
  // With no vertices found the cover is 0, so the caller's minimum fails instead of dividing by
  // zero.
  return total ? static_cast<float>(inside) / static_cast<float>(total) : 0.0f;
}

// Handles that no longer resolve are skipped, so the size is the number of layers left. The
// positions match the handle numbers only while all five are alive.
std::vector<sf::SceneObject*> iceCopies(GameFixture& f, const game::ShootingController& c) {
  std::vector<sf::SceneObject*> copies;
  for (int i = 0; i < 5; ++i) {
    if (sf::SceneObject* copy = f.scene().resolve(c.freezeCopy(i))) copies.push_back(copy);
  }
  return copies;
}

TEST(GunIce, FiveLayersCoverTheFrozenGunComeOffOneTapAtATimeAndTheLastBursts) {
  GameFixture f;
  const GunParts p = buildIn(f);
  for (const SideCase& s : kSides) {
    SCOPED_TRACE(s.name);
    game::ShootingController& c = *s.controller(p);
    const GunSide& own = s.own(p);
    // Goes in the gun's own column, where its ray arrives first, so nothing left over from the
    // other side's round can stop the shot.
    auto& ice = targetAt(f, p, "ice", &own == &p.left ? kLeftColumn : kRightColumn);
    ice.setTag("snowsplator");
    ice.add<game::brok_glash>();

    // This shot both freezes the gun and counts as the first tap: five layers exist right after
    // it, and the next frame leaves four.
    c.OnTouch();
    ASSERT_TRUE(c.frozen());
    const std::vector<sf::SceneObject*> layers = iceCopies(f, c);
    ASSERT_EQ(layers.size(), 5u);
    for (const sf::SceneObject* layer : layers) {
      EXPECT_EQ(layer->parent(), own.controllerObject);
      ASSERT_NE(layer->get<game::fexplode>(), nullptr);
      ASSERT_FALSE(layer->children().empty());
      for (const sf::SceneObject* shard : layer->children()) EXPECT_NE(shard->get<sf::RigidBody>(), nullptr);
    }
    // Measured before a frame runs, while all five layers are still there. At least four fifths of
    // the default gun's vertices must lie in ice.
    EXPECT_GE(iceCover(*own.models[0], layers), 0.8f);
    f.frame();
    EXPECT_EQ(iceCopies(f, c).size(), 4u);

    // The shards hang on the shaking gun while it stays frozen.
    const sf::SceneObject* first = layers[0];
    const glm::vec3 shardLocal = first->children()[0]->localPosition();
    // Tap 2 leaves three layers, tap 3 two and tap 4 one. The survivor is copy 0, which is why
    // layers[0] may still be used below.
    for (int tap = 2; tap <= 4; ++tap) {
      c.OnTouch();
      f.frame();
      EXPECT_EQ(iceCopies(f, c).size(), static_cast<std::size_t>(5 - tap));
    }
    f.runFrames(20);
    // Compared in local space, so the shaking of the gun does not count, only a shard slipping
    // from its place in the layer.
    EXPECT_LT(glm::distance(first->children()[0]->localPosition(), shardLocal), 1e-3f);

    // Taken before the burst, as the point from which the flying shards are measured.
    const glm::vec3 centre = first->position();
    c.OnTouch();  // the fifth: the next frame thaws the gun and bursts the last layer
    f.frame();
    EXPECT_FALSE(c.frozen());
    EXPECT_TRUE(f.logged("Fexplode called"));
    f.runFor(0.3f);
    // Confirms that the last layer still exists before its shards are read through the old
    // pointer.
    ASSERT_NE(f.scene().resolve(c.freezeCopy(0)), nullptr);
    for (const sf::SceneObject* shard : first->children()) {
      EXPECT_GT(glm::distance(shard->position(), centre), 0.6f) << "a shard stayed on the gun";
    }
    // Brings the time since the burst to 1.6 seconds, by which the last layer has to be gone as
    // well.
    f.runFor(1.3f);
    EXPECT_TRUE(iceCopies(f, c).empty());
    // Otherwise the second side would find the first side's "Fexplode called" and pass without a
    // burst of its own.
    f.clearLog();
  }
}

// --- taps ------------------------------------------------------------------------------------

struct Taps {
  sf::SceneObject* left = nullptr;
  sf::SceneObject* right = nullptr;
};

// The gameplay panel's two halves, each calling its gun's controller, locked by `controller`.
Taps tapControls(GameFixture& f, const GunParts& p) {
  Taps t;
  f.build([&] {
    // The halves are 540 apart and 520 wide, which leaves a gap of 20, so a tap on one cannot land
    // on the other.
    auto l = f.add("tap left").ui({270.0f, 960.0f}, {520.0f, 1200.0f});
    auto r = f.add("tap right").ui({810.0f, 960.0f}, {520.0f, 1200.0f});
    // Captures the controller pointer by value, because the button's callback runs long after this
    // function has returned.
    auto& lb = l.with<sf::Button>([c = p.controller1] { c->OnTouch(); });
    auto& rb = r.with<sf::Button>([c = p.controller2] { c->OnTouch(); });
    // The lock is given both buttons, since a bomb hit by either gun has to stop the two of them.
    p.tapLock->taps = {&lb, &rb};
    t.left = &l.object();
    t.right = &r.object();
  });
  f.frame();
  return t;
}

// Shows shop gun `gunNo` as the shop does at a scene start: the left model, which the right follows.
void showGun(GameFixture& f, const GunParts& p, std::size_t gunNo) {
  // The default gun is already shown, and going on would switch model 0 off and on again for
  // nothing.
  if (gunNo == 0) return;
  p.left.models[0]->deactivate();
  p.left.models[gunNo]->activate();
  f.frame();
}

struct TapCase {
  const char* name;
  bool left;
  std::size_t gunNo;
  bool fruit;
  // Expected in playing order, with the sound of the hit ahead of the sound of the shot. The
  // comparison also fails on an extra sound.
  std::vector<std::string> sounds;
};

const TapCase kTaps[] = {
    {"left default miss", true, 0, false, {"gun shot"}},
    {"left default fruit", true, 0, true, {"fruit burst", "gun shot"}},
    {"right default miss", false, 0, false, {"gun shot"}},
    {"right default fruit", false, 0, true, {"fruit burst", "gun shot"}},
    {"left gold miss", true, 2, false, {"gold shot"}},
    {"left gold fruit", true, 2, true, {"gold hit", "gold shot"}},
    {"right water miss", false, 4, false, {"water shot"}},
    {"right water fruit", false, 4, true, {"water hit", "water shot"}},
    {"right candy fruit", false, 5, true, {"candy hit", "candy shot"}},
};

class GunTaps : public ::testing::TestWithParam<TapCase> {};

TEST_P(GunTaps, ATapPlaysTheShownGunsSoundsFlashesAtItsMuzzleAndTracesTheShot) {
  const TapCase& k = GetParam();
  GameFixture f;
  const GunParts p = buildIn(f);
  const Taps taps = tapControls(f, p);
  showGun(f, p, k.gunNo);
  const GunSide& side = k.left ? p.left : p.right;
  ASSERT_EQ(shownGun(side), k.gunNo);
  sf::SceneObject* fruit = nullptr;
  if (k.fruit) {
    // In the far column, so the tracer has the field to cross.
    fruit = &targetAt(f, p, "apple", k.left ? kRightColumn : kLeftColumn);
    fruit->add<game::explosion>();
  }
  // Leaves only the sounds caused by the tap itself.
  f.audio().clear();

  f.tap(k.left ? *taps.left : *taps.right);
  EXPECT_EQ(f.played(), k.sounds);

  // Checked straight after the tap, because three frames later the flash must be off again.
  ASSERT_TRUE(side.muzzleflash->isActive());
  const sf::SceneObject* muzzle = side.models[k.gunNo]->child("barrel")->child("muzzle");
  ASSERT_NE(muzzle, nullptr);
  // One flash object serves all of a side's models, so it has to be moved to the muzzle of the
  // model now shown.
  EXPECT_LT(glm::distance(side.muzzleflash->position(), muzzle->position()), 1e-4f);
  const auto& tracers = f.scene().system<sf::Tracers>().live(f.engine.time().now());
  ASSERT_EQ(tracers.size(), 1u);
  // Folds both sides into one check: a right-hand shot from x 2.0 to -1.6 gives -3.6, and times -1
  // that is 3.6, so a tracer running into the field is positive on either side.
  const float dir = k.left ? 1.0f : -1.0f;
  EXPECT_GT((tracers[0].to.x - tracers[0].from.x) * dir, 0.0f) << "the tracer runs into the field";
  const game::ShootingController& c = k.left ? static_cast<game::ShootingController&>(*p.controller1) : *p.controller2;
  if (k.fruit) {
    ASSERT_TRUE(c.hit.has_value());
    // The tracer must end exactly where the ray hit, not at the target's centre or at full range.
    EXPECT_EQ(tracers[0].to, c.hit->point);
  } else {
    EXPECT_GT((tracers[0].to.x - tracers[0].from.x) * dir, 3.0f) << "a miss is traced across the field";
  }
  f.runFrames(3);
  EXPECT_FALSE(side.muzzleflash->isActive());
}

INSTANTIATE_TEST_SUITE_P(Guns, GunTaps, ::testing::ValuesIn(kTaps), [](const ::testing::TestParamInfo<TapCase>& c) {
  std::string n = c.param.name;
  // GoogleTest accepts only letters, digits and underscores in these names, so "left gold miss"
  // becomes left_gold_miss. The names in kTaps must stay unique.
  std::replace(n.begin(), n.end(), ' ', '_');
  return n;
});

TEST(GunTaps, AShopGunsMuzzleEffectAppearsAtItsMuzzleAndGoesAway) {
  GameFixture f;
  const GunParts p = buildIn(f);
  showGun(f, p, 3);
  // Fires the right gun although showGun switched the left one, so the right model must already
  // have followed.
  p.controller2->OnTouch();
  const sf::SceneObject* aura = f.scene().find("pistol aura");
  ASSERT_NE(aura, nullptr);
  EXPECT_LT(glm::distance(aura->position(), p.right.models[3]->get<game::scifimech>()->Pos->position()), 1e-4f);
  f.runFor(1.6f);
  // The effect is searched for by name again instead of through the old pointer, which may no
  // longer be valid.
  EXPECT_EQ(f.scene().find("pistol aura"), nullptr);
}

TEST(GunTaps, ABombLocksBothTapControlsUntilTheRunResumes) {
  GameFixture f;
  const GunParts p = buildIn(f);
  const Taps taps = tapControls(f, p);
  auto& bomb = targetAt(f, p, "bomb", kRightColumn);
  bomb.add<game::bombblast>();
  f.tap(*taps.right);
  // The bomb switches off the shared controller object, and the tap lock follows that object. The
  // controllers themselves live outside it, so they can still finish the shot.
  ASSERT_FALSE(p.controller->isActive());
  EXPECT_EQ(p.left.animator->currentState(), "dead");
  EXPECT_EQ(p.right.animator->currentState(), "dead");
  // Removes the bomb's own sounds, so the silence checked next belongs to the two locked taps.
  f.audio().clear();
  f.tap(*taps.left);
  f.tap(*taps.right);
  EXPECT_TRUE(f.played().empty());
  EXPECT_FALSE(p.left.muzzleflash->isActive());

  p.controller->activate();  // as the flow's resume does
  // Reactivating the controller object is enough for taps to work again; the buttons need no call
  // of their own.
  f.tap(*taps.left);
  EXPECT_EQ(f.played(), std::vector<std::string>{"gun shot"});
}

}  // namespace
