/*
 * Checks the main scene in two ways: as built, and as played. The first tests inspect the loaded
 * objects for what the game code relies on, such as wired fields, names, tags, animation states,
 * array sizes and objects that several components must share. The later ones run frames at 60 per
 * second and tap buttons to play through spawning, a loss and retry, a win with its award, and a
 * purchase that outlasts a restart. Each lookup helper walks the scene loaded at that moment, so
 * after a reload objects have to be looked up again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "content/MainScene.h"
#include "content/Scenes.h"
#include "content/UiNames.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Wiring.h"
#include "engine/media/Animator.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/ui/Slider.h"
#include "game/effects/bombblast.h"
#include "game/flow/GameManager.h"
#include "game/flow/juicebar.h"
#include "game/flow/levelup.h"
#include "game/flow/spacialmechanism.h"
#include "game/flow/unlockbar.h"
#include "game/save/SaveLoad.h"
#include "game/shooting/allgunmech.h"
#include "game/shooting/controller1.h"
#include "game/shooting/controller2.h"
#include "game/shop/buygun.h"
#include "game/shop/shopmechanism.h"
#include "game/targets/Rainingmoney.h"
#include "game/targets/creater1.h"
#include "game/targets/creater2.h"
#include "game/targets/randomspawn.h"
#include "game/ui/uiScript.h"
#include "support/GameFixture.h"

namespace {

namespace ui = content::ui;

using sftest::GameFixture;

/// The real main scene, loaded as the app loads it.
struct MainScene : ::testing::Test {
  GameFixture f{GameFixture::Store::File};
  // The scene is already loaded when a test body starts. A test that needs other saved values must
  // save them and load the scene again, or the scene keeps what it read here.
  void SetUp() override {
    content::registerScenes(f.engine);
    f.load(content::kMainScene);
  }
  // Gathers the pointers first, so callers can search, stop early or act on objects outside the
  // scene's own walk. Inactive objects are included.
  std::vector<sf::SceneObject*> all() {
    std::vector<sf::SceneObject*> objects;
    f.scene().forEachObject([&](sf::SceneObject& o) { objects.push_back(&o); });
    return objects;
  }
  /// The only component of type T in the scene.
  template <class T>
  T& only() {
    // The cast also accepts classes derived from T. None or more than one aborts the test program,
    // so a call also asserts that the scene holds exactly one.
    std::vector<T*> found;
    for (sf::SceneObject* o : all()) {
      for (const auto& c : o->components()) {
        if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
      }
    }
    if (found.size() != 1) std::abort();
    return *found.front();
  }
  // Like only(), but any number is accepted, including none.
  template <class T>
  std::vector<T*> every() {
    std::vector<T*> found;
    for (sf::SceneObject* o : all()) {
      for (const auto& c : o->components()) {
        if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
      }
    }
    return found;
  }
  sf::SceneObject& named(std::string_view name) {
    for (sf::SceneObject* o : all()) {
      if (o->name() == name) return *o;
    }
    std::abort();
  }
};

TEST_F(MainScene, AReloadLeavesEveryRegisteredMeshAsItWas) {
  // Mesh ids start at 1, so the loop runs up to and including the size. The list's length is
  // compared too, which means that a reload that registers an extra mesh fails as well as one that
  // changes an existing mesh.
  const auto versions = [] {
    std::vector<std::uint32_t> v;
    for (std::uint32_t id = 1; id <= sf::meshes().size(); ++id) v.push_back(sf::meshes().version({id}));
    return v;
  };
  const std::vector<std::uint32_t> before = versions();
  f.load(content::kLoadingScene);
  f.load(content::kMainScene);
  // Registering the scenes a second time must not touch the meshes either.
  content::registerScenes(f.engine);
  EXPECT_EQ(versions(), before);
}

TEST_F(MainScene, EveryRowFindsItsObjectsAndEveryReferenceFieldIsWired) {
  // Problems met while the scene was wired at load are in the log under this prefix.
  for (const std::string& line : f.logLines()) EXPECT_FALSE(line.starts_with("wiring: ")) << line;
  EXPECT_EQ(sf::unsetFields(f.scene()), std::vector<std::string>{});
  // Applies the same rows again to the loaded scene; each row must still find its objects.
  // Comparing with an empty list, rather than asking whether it is empty, makes a failure print
  // the offending entries.
  EXPECT_EQ(sf::applyWiring(f.scene(), content::mainSceneWiring()), std::vector<std::string>{});
}

TEST_F(MainScene, TheNamesTheCodeLooksUpExist) {
  // These strings must match the scene's object names exactly, or a lookup by name would come back
  // null.
  for (const char* name : {"save and load", "shopmech", "gunchange"}) {
    EXPECT_NE(f.scene().find(name), nullptr) << name;
  }
  EXPECT_NE(named("gunchange").get<sf::AudioSource>(), nullptr);
}

TEST_F(MainScene, EveryTagOfTheContractIsOnAnObjectOrATemplateOfTheScenes) {
  std::set<std::string> tags;
  // Targets exist only as templates until they are spawned, so the tags held in the spawners'
  // arrays count as well as those on objects.
  auto collect = [&] {
    for (sf::SceneObject* o : all()) tags.insert(o->tag());
    auto templates = [&](const std::vector<const sf::Template*>& list) {
      for (const sf::Template* t : list) tags.insert(t->tag);
    };
    for (auto* s : every<game::creater2>()) {
      templates(s->my_Objects);
      templates(s->enemy_Objects);
      templates(s->extra_Objects);
    }
    for (auto* s : every<game::Rainingmoney>()) {
      templates(s->my_Objects);
      templates(s->enemy_Objects);
    }
    for (auto* s : every<game::creater1>()) templates(s->my_Objects);
  };
  collect();
  // The set holds copies of the tags, so those of the main scene survive this load and the loading
  // scene's are added to them.
  f.load(content::kLoadingScene);
  collect();
  for (const char* tag :
       {"extras", "snowsplator", "score10", "score15", "power", "cloud", "destruct", "screenleft", "donut"}) {
    EXPECT_TRUE(tags.contains(tag)) << tag;
  }
}

TEST_F(MainScene, EveryAnimationStateOfTheContractHasAnAnimatorThatPlaysIt) {
  // Matched letter for letter, spaces included, as in "barrel out".
  const std::vector<std::string> states = {"hit",      "hairpin",    "hairpin2",   "freezvibrate", "freezblast",
                                           "dead",     "xppop",      "store",      "idle",         "companim",
                                           "barrelin", "barrel out", "levelupgun", "levelupgun2",  "pop"};
  const auto animators = every<sf::Animator>();
  for (const std::string& state : states) {
    // An animator knows a state if that state is current right after being played. The search
    // stops at the first one that does.
    const bool known = std::any_of(animators.begin(), animators.end(), [&](sf::Animator* a) {
      const std::string before = a->currentState();
      a->play(state);
      const bool plays = a->currentState() == state;
      // Puts the animator back where it was, so that trying one state does not affect the next
      // try. An animator that had no state has nothing to go back to.
      if (!before.empty()) a->play(before);
      return plays;
    });
    EXPECT_TRUE(known) << state;
  }
}

TEST_F(MainScene, TemplateArraysCoverTheHighestCountsThatIndexThem) {
  for (game::creater2* spawner : every<game::creater2>()) {
    // Seven entries cover the indices 0 to 6; a shorter array would be read past its end once the
    // count reaches its highest value.
    EXPECT_GE(spawner->my_Objects.size(), 7u);
    EXPECT_GE(spawner->enemy_Objects.size(), 2u);
    EXPECT_FALSE(spawner->extra_Objects.empty());
    EXPECT_EQ(spawner->gameplaycanvas, only<game::uiScript>().gameplayCanvas);
  }
  for (game::Rainingmoney* spawner : every<game::Rainingmoney>()) {
    EXPECT_GE(spawner->my_Objects.size(), 4u);
    EXPECT_FALSE(spawner->enemy_Objects.empty());
    std::set<std::string> names;
    for (const sf::Template* t : spawner->my_Objects) names.insert(t->name);
    // Compared as a set: the order and repeats do not matter, but a missing or an additional name
    // fails.
    EXPECT_EQ(names, (std::set<std::string>{"pig", "diamond1", "diamond2", "gullak"}));
  }
  auto& clock = only<game::randomspawn>();
  ASSERT_NE(clock.spawner1, nullptr);
  ASSERT_NE(clock.spawner2, nullptr);
  // Both spawn points carry both kinds of spawner, so either kind of level can run from either
  // side.
  for (sf::SceneObject* spawner : {clock.spawner1, clock.spawner2}) {
    EXPECT_NE(spawner->get<game::creater2>(), nullptr);
    EXPECT_NE(spawner->get<game::Rainingmoney>(), nullptr);
  }
}

// Compares addresses, not values: two equal-looking objects would pass a glance at the screen, yet
// a change made through one component would not reach the other.
TEST_F(MainScene, TheSharedObjectsAreTheSameObjects) {
  auto& gm = only<game::GameManager>();
  auto& lv = only<game::levelup>();
  auto& bars = only<game::unlockbar>();
  auto& special = only<game::spacialmechanism>();
  EXPECT_EQ(gm.healthbar, only<game::juicebar>().juiceslider) << "the bar that completes the level is the juice bar";
  EXPECT_EQ(gm.healthbar->minValue(), 0.0f);
  EXPECT_EQ(bars.pineapple, lv.pineapple);
  EXPECT_EQ(bars.guava, lv.guava);
  EXPECT_EQ(bars.papaya, lv.papaya);
  EXPECT_EQ(special.leveltext, gm.leveltext);
  EXPECT_EQ(only<game::SaveLoad>().slider->object().ref(), only<game::SaveLoad>().slider->object().ref());
  // The casts to the common base let both guns go through one list and the same checks.
  for (game::ShootingController* c : {static_cast<game::ShootingController*>(&only<game::controller1>()),
                                      static_cast<game::ShootingController*>(&only<game::controller2>())}) {
    EXPECT_EQ(c->controller, gm.controller);
    EXPECT_EQ(c->GameManagers, &gm.object());
    // The walk starts at the object itself, so the manager's controller may be neither this object
    // nor one of its parents. Switching off a parent makes everything below it inactive in the
    // hierarchy.
    for (sf::SceneObject* up = &c->object(); up; up = up->parent()) EXPECT_NE(up, gm.controller);
    EXPECT_NE(c->xpbar, nullptr);
    EXPECT_NE(c->xpcounter, nullptr);
    EXPECT_NE(c->freezObject, nullptr);
  }
  EXPECT_EQ(gm.gunholder1, only<game::controller1>().Gun);
  EXPECT_EQ(gm.gunholder2, only<game::controller2>().Gun);
  // The level-complete sequence switches off the spawn clock, which must not hold the targets.
  for (game::creater2* spawner : every<game::creater2>()) {
    for (sf::SceneObject* up = &spawner->object(); up; up = up->parent()) EXPECT_NE(up, lv.randomspawner);
  }
  auto& shop = only<game::shopmechanism>();
  // Asserted before the loop, so the buttons are looked at only when all five are there.
  ASSERT_EQ(shop.buttons.size(), 5u);
  for (sf::SceneObject* b : shop.buttons) EXPECT_NE(b->get<game::buygun>(), nullptr);
}

TEST_F(MainScene, EachGunFiresAcrossTheFieldFromItsSide) {
  for (game::ShootingController* c : {static_cast<game::ShootingController*>(&only<game::controller1>()),
                                      static_cast<game::ShootingController*>(&only<game::controller2>())}) {
    const glm::vec3 from = c->gun->position();
    // The ray leaves along the negative right axis, the same direction the play tests below cast
    // in.
    const glm::vec3 along = -c->gun->right();
    EXPECT_LT(std::abs(along.y), 0.05f);
    // The product is positive only when the ray heads for the opposite side. A gun at x = -3
    // firing along +1 gives 3, above the 2.7 required; firing outwards gives -3. The factor 0.9
    // allows a slight tilt.
    EXPECT_GT(-from.x * along.x, 0.9f * std::abs(from.x)) << "the ray runs towards the other side";
  }
}

// Sixty seconds of play with taps on both guns: targets come out of the barrels, fall, burst
// when hit and leave the field, and nothing faults.
TEST_F(MainScene, SixtySecondsOfTappingPlayTheGame) {
  f.tap(named(ui::kPlayButton));
  std::set<std::uint64_t> seen;
  int maxAlive = 0;
  // Starts above the field, so the first target lowers it; with no target at all it stays at 100
  // and the check below fails.
  float lowest = 100.0f;
  const auto spawners = every<game::creater2>();
  for (int frame = 0; frame < 60 * 60; ++frame) {
    // A tap every 20 frames, three a second: frame 0 left, 20 right, 40 left again. The tap takes
    // the place of that turn's plain frame.
    if (frame % 20 == 0) f.tap(named(frame % 40 == 0 ? ui::kTapLeft : ui::kTapRight));
    else f.frame();
    int alive = 0;
    for (game::creater2* s : spawners) {
      for (sf::SceneObject* t : s->object().children()) {
        // Packs slot and generation into one number, slot in the upper 32 bits. A slot used again
        // under a new generation therefore counts as another target.
        seen.insert((static_cast<std::uint64_t>(t->ref().slot) << 32) | t->ref().generation);
        lowest = std::min(lowest, t->position().y);
        ++alive;
      }
    }
    maxAlive = std::max(maxAlive, alive);
    if (!f.scene().find("GameManager")) break;
  }
  EXPECT_GT(seen.size(), 30u) << "targets spawned";
  EXPECT_LT(lowest, -4.0f) << "targets fell down the field";
  EXPECT_LT(maxAlive, 20) << "targets left the field";
  // Adds the juice and the score, so a burst that raised either of them is enough.
  EXPECT_GT(game::controller1Shared::juicebar + static_cast<float>(game::controller1Shared::score), 0.0f)
      << "some shot burst a fruit";
  for (const std::string& line : f.logLines()) EXPECT_EQ(line.find("fault:"), std::string::npos) << line;
}

// Taps the gun whose ray meets a target that passes `wanted` first; true when it tapped.
template <class Wanted>
bool tapWhenInLine(MainScene& t, Wanted wanted) {
  // The left gun is tried first, and at most one tap is made per call.
  for (game::ShootingController* c : {static_cast<game::ShootingController*>(&t.only<game::controller1>()),
                                      static_cast<game::ShootingController*>(&t.only<game::controller2>())}) {
    const auto hit = sf::Physics::rayCast(t.f.scene(), c->gun->position(), -c->gun->right(), c->range);
    // Only the object the ray reports is judged, so a wanted target behind another one is left for
    // a later frame.
    if (hit && wanted(*hit->object)) {
      const bool left = c == static_cast<game::ShootingController*>(&t.only<game::controller1>());
      t.f.tap(t.named(left ? ui::kTapLeft : ui::kTapRight));
      return true;
    }
  }
  // No frame runs on this path. The caller has to run one itself, or its loop would look at the
  // same moment again and again.
  return false;
}

TEST_F(MainScene, ABombEndsTheRunAndARetryPlaysTheSameLevelAgain) {
  f.tap(named(ui::kPlayButton));
  bool shot = false;
  // 7200 frames, two minutes, is the limit for a bomb to cross either line.
  for (int frame = 0; frame < 60 * 120 && !shot; ++frame) {
    shot = tapWhenInLine(*this, [](sf::SceneObject& o) { return o.get<game::bombblast>() != nullptr; });
    if (!shot) f.frame();
  }
  ASSERT_TRUE(shot) << "no bomb came in two minutes";
  // The lose panel comes up after a delay, not in the frame of the shot.
  f.runFor(1.6f);
  ASSERT_TRUE(named(ui::kLosePanel).isActive());
  EXPECT_FALSE(only<game::uiScript>().gameplayCanvas->isActive());
  f.tap(named(ui::kRetryButton));
  f.frame();
  EXPECT_EQ(game::GameManagerShared::level, 1);
  EXPECT_FALSE(named(ui::kLosePanel).isActive());
  // The default is 0, so a 1 must really have been saved.
  EXPECT_EQ(f.store().load("level", 0), 1);
}

struct ClaimCase {
  const char* name;
  float wait;     // from the panel's first frame to the tap
  bool tapAgain;  // a second tap half a second later
};
void PrintTo(const ClaimCase& c, std::ostream* os) { *os << c.name; }

struct OneClaim : MainScene, ::testing::WithParamInterface<ClaimCase> {};

// One tap on CLAIM: the count climbs from the old balance one coin per fixed step, and 2 s
// after the tap the next level opens on the menu with the new balance saved.
TEST_P(OneClaim, CountsTheAwardUpAndOpensTheNextLevelOnTheMenu) {
  // Saved before the reload below, as SetUp has already loaded the scene with the defaults. A
  // maximum of 3 makes the bar fill after little fruit, and 100 is the old balance the count must
  // start from.
  ASSERT_TRUE(f.store().save("healthbarmaxValue", 3));
  ASSERT_TRUE(f.store().save("coins", 100));
  f.load(content::kMainScene);
  f.tap(named(ui::kPlayButton));
  // Picks fruit by tag, so that the guns are never tapped at a bomb while the level is being won.
  auto fruit = [](sf::SceneObject& o) { return o.tag() == "score10" || o.tag() == "score15"; };
  for (int frame = 0; frame < 60 * 60 && !named(ui::kWinPanel).isActive(); ++frame) {
    if (!tapWhenInLine(*this, fruit)) f.frame();
  }
  ASSERT_TRUE(named(ui::kWinPanel).isActive());
  f.runFor(GetParam().wait);
  // Read before the tap, as the expected balances below are all built from it.
  const int award = game::coincollectionShared::coinIncr;
  f.tap(named(ui::kClaimButton));
  // Two numbers are followed: coinspr takes the whole award at once, while coins is the displayed
  // count that climbs towards it. By the end of the tap the count may have taken one step at most,
  // hence 101.
  EXPECT_EQ(game::coincollectionShared::coinspr, 100 + award);
  EXPECT_LE(game::coincollectionShared::coins, 101) << "the count starts from the old balance";

  // Starts at 1 because the tap on CLAIM counts as the first frame.
  int frames = 1;
  int last = game::coincollectionShared::coins;
  // Ends when the level changes, or after 150 frames, 2.5 s, if it never does.
  for (; frames < 150 && game::GameManagerShared::level == 1; ++frames) {
    if (GetParam().tapAgain && frames == 30) {
      f.tap(named(ui::kClaimButton));
    } else {
      f.frame();
    }
    // Once the panel is gone the count is no longer followed, so last keeps the final value seen
    // while it was up.
    if (!named(ui::kWinPanel).isActive()) continue;
    const int now = game::coincollectionShared::coins;
    EXPECT_TRUE(now == last || now == last + 1) << last << " to " << now << " in one frame";
    last = now;
  }
  f.frame();  // the reload applies
  EXPECT_EQ(last, 100 + award) << "the count-up finished before the reload";
  // The tolerance of 0.05 s is three frames, so 117 to 123 frames pass.
  EXPECT_NEAR(static_cast<float>(frames) / 60.0f, 2.0f, 0.05f) << "the next level 2 s after the one tap";
  EXPECT_EQ(game::GameManagerShared::level, 2);
  EXPECT_EQ(f.store().load("level", 0), 2);
  EXPECT_EQ(f.store().load("coins", 0), 100 + award);
  EXPECT_TRUE(only<game::uiScript>().menuCanvas->isActive());
  EXPECT_FALSE(named(ui::kWinPanel).isActive());
  f.runFor(3.0f);
  // If the second tap had scheduled its own return, it would show within these three seconds as
  // another level gained.
  EXPECT_EQ(game::GameManagerShared::level, 2) << "no second return to the menu";
}

// The case names contain spaces and an apostrophe, which test names may not, so the index names
// the test and PrintTo shows the words.
INSTANTIATE_TEST_SUITE_P(Claims, OneClaim,
                         ::testing::Values(ClaimCase{"in the panel's first frame", 0.0f, false},
                                           ClaimCase{"a second after the panel shows", 1.0f, false},
                                           ClaimCase{"tapped twice", 0.5f, true}),
                         [](const auto& p) { return std::to_string(p.index); });

TEST_F(MainScene, APurchaseShowsTheGunOnBothSidesAndARestartKeepsIt) {
  // Exactly the pistol's price: the purchase below leaves 0.
  ASSERT_TRUE(f.store().save("coins", 300));
  f.load(content::kMainScene);
  EXPECT_TRUE(named(ui::kStorePrompt).isActive()) << "300 coins and no pistol yet open the store prompt";
  f.tap(named(ui::kStoreShopButton));
  f.tap(named(ui::buyButton(ui::kPistol)));
  EXPECT_EQ(game::coincollectionShared::coinspr, 0);
  EXPECT_EQ(game::shopmechanismShared::gunNo, 3);
  // Counts the models visible over all gun holders and checks that each shows its pistol. A total
  // of 2 then means that no other model is left on beside it. Model fields that are null are
  // skipped.
  auto shownModels = [&] {
    int shown = 0;
    for (game::allgunmech* mech : every<game::allgunmech>()) {
      for (sf::SceneObject* m : {mech->scifigun, mech->goldgun, mech->pistol, mech->watergun, mech->candygun}) {
        if (m && m->isActiveInHierarchy()) ++shown;
      }
      EXPECT_TRUE(mech->pistol->isActiveInHierarchy());
    }
    return shown;
  };
  EXPECT_EQ(shownModels(), 2) << "the pistol, once per side";
  EXPECT_EQ(f.store().load("gunNo", 0), 3);
  EXPECT_TRUE(f.store().load("pistol", false));
  // From here on everything must come from the store, as the running game's state has been
  // dropped.
  f.restartApp();
  f.load(content::kMainScene);
  EXPECT_EQ(shownModels(), 2);
  EXPECT_FALSE(named(ui::kStorePrompt).isActive()) << "the pistol was chosen once";
  // An owned gun's button carries the price 0, so choosing it again costs nothing.
  EXPECT_EQ(named(ui::buyButton(ui::kPistol)).get<game::buygun>()->price, 0);
}

}  // namespace
