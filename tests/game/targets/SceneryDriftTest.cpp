/*
 * Checks scenery that drifts left, returns home on touching something tagged "screenleft", and
 * keeps its position in the save store under its number. The first frame fixes the home position
 * from where the object was created and moves the object to its saved position if there is a
 * usable one; removal of the object or its scene saves where it was. Number, speed and saved data
 * must therefore be in place before that first frame. Kind hides the differences between bird and
 * cloud, so the parameterized tests run the same steps on both.
 */
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TargetsSupport.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "game/targets/birdmotion.h"
#include "game/targets/cloudMotion.h"
#include "platform/SaveTestSupport.h"
#include "support/GameFixture.h"

namespace {

using sftest::GameFixture;

// Birds and clouds behave the same: every case runs for both.
struct Kind {
  const char* name;
  // Returns the component through its base class, so a test can call triggerContact() and read pos
  // without knowing the kind.
  std::function<game::SceneryDrift&(sf::SceneObject&, std::int32_t number, float speed)> add;
  // The field has a different name in each class, posEndB or posEnd, so each kind brings its own
  // accessor. It casts a reference, which throws if it is given a component of the other kind.
  std::function<glm::vec3(const game::SceneryDrift&)> posEnd;
};

// The number doubles as the save key: bird 12 is stored under "12". It is set right after the
// component is added, before a frame can start the object.
game::SceneryDrift& addBird(sf::SceneObject& o, std::int32_t number, float speed) {
  auto& b = o.add<game::birdmotion>();
  b.birdvar = number;
  b.speed = speed;
  return b;
}
game::SceneryDrift& addCloud(sf::SceneObject& o, std::int32_t number, float speed) {
  auto& c = o.add<game::cloudMotion>();
  c.cloudvar = number;
  c.speed = speed;
  return c;
}

const Kind kBird{"bird", addBird,
                 [](const game::SceneryDrift& d) { return dynamic_cast<const game::birdmotion&>(d).posEndB; }};
const Kind kCloud{"cloud", addCloud,
                  [](const game::SceneryDrift& d) { return dynamic_cast<const game::cloudMotion&>(d).posEnd; }};

// A tolerance of 0 asks for the exact value, for positions that are assigned and not summed up
// over frames.
void expectAt(const sf::SceneObject& o, glm::vec3 p, float tol = 1e-4f) {
  EXPECT_NEAR(o.position().x, p.x, tol) << o.name();
  EXPECT_NEAR(o.position().y, p.y, tol) << o.name();
  EXPECT_NEAR(o.position().z, p.z, tol) << o.name();
}

class Drift : public testing::TestWithParam<Kind> {};

TEST_P(Drift, WithNothingSavedItStartsAtHomeAndDriftsLeftWithoutLimit) {
  GameFixture f;
  auto o = f.add("sky").at({3.0f, 2.0f, 1.0f});
  auto& d = GetParam().add(o, 12, 6.0f);
  // A step of zero length runs start-up without any drift, so home and start can be compared
  // exactly.
  f.frame(0.0f);
  EXPECT_EQ(d.pos, glm::vec3(3.0f, 2.0f, 1.0f));
  EXPECT_EQ(GetParam().posEnd(d), d.pos);
  // 600 frames of 1/60 s are 10 s, and at 6 units per second that makes 60 units. The wider
  // tolerance below allows for rounding summed over the 600 steps.
  f.runFrames(600);
  expectAt(o, {3.0f - 60.0f, 2.0f, 1.0f}, 1e-3f);
  EXPECT_EQ(d.pos, glm::vec3(3.0f, 2.0f, 1.0f));
}

TEST_P(Drift, AScreenleftContactSendsItHomeAndOtherContactsAreIgnored) {
  GameFixture f;
  auto edge = f.add("edge").tagged("screenleft");
  auto other = f.add("rain").tagged("cloud");
  auto o = f.add("sky").at({3.0f, 2.0f, 1.0f});
  auto& d = GetParam().add(o, 12, 6.0f);
  // Each frame moves the object 0.1 units, so after 30 it has gone from x = 3 to x = 0, clearly
  // away from home.
  f.runFrames(30);
  d.triggerContact(other);
  expectAt(o, {0.0f, 2.0f, 1.0f});
  d.triggerContact(edge);
  expectAt(o, {3.0f, 2.0f, 1.0f}, 0.0f);
}

TEST_P(Drift, RealCollidersBringItBackFromTheScreenleftVolume) {
  GameFixture f;
  auto edge = f.add("edge").tagged("screenleft").at({-5.0f, 0.0f, 0.0f});
  // The volume's near face is at x = -4.5. The sphere has a radius of 0.25, so it touches when its
  // centre reaches about -4.25, which lies between the two limits checked at the end.
  edge.with<sf::Collider>(sf::ColliderShape::box({0.5f, 10.0f, 10.0f}), true);
  auto o = f.add("sky").at({0.0f, 1.0f, 0.0f});
  o.with<sf::Collider>(sf::ColliderShape::sphere(0.25f));
  GetParam().add(o, 30, 6.0f);
  int homecomings = 0;
  float leftmost = 0.0f;
  float last = o->position().x;
  for (int i = 0; i < 240; ++i) {
    f.frame();
    leftmost = std::min(leftmost, o->position().x);
    // Drift only ever lowers x, so a frame that ends further right than the last one was a trip
    // home.
    homecomings += o->position().x > last ? 1 : 0;
    last = o->position().x;
  }
  EXPECT_GT(leftmost, -5.0f);  // it never gets past the volume's near face by more than a frame
  EXPECT_LT(leftmost, -4.0f);
  EXPECT_EQ(homecomings, 5);  // 4.25 units at 6 per second: one every 0.71 s, 5 in 4 s
}

// A saved origin is treated like nothing saved and gives no log line, while a value that is not
// finite is refused with one line.
struct SavedCase {
  const char* name;
  glm::vec3 saved;
  bool startsAtSaved;
  bool logs;
};

class Saved : public testing::TestWithParam<std::tuple<Kind, SavedCase>> {};

TEST_P(Saved, ASavedPositionIsUsedUnlessItIsTheOriginOrNotFinite) {
  const auto& [kind, c] = GetParam();
  GameFixture f;
  ASSERT_TRUE(f.store().save("77", c.saved));
  // Whatever the save above logged is dropped, so the count below covers only the object's start.
  f.clearLog();
  auto o = f.add("sky").at({4.0f, 5.0f, 6.0f});
  // With speed 0 and a zero step the object stays exactly where start-up put it.
  auto& d = kind.add(o, 77, 0.0f);
  f.frame(0.0f);
  if (c.startsAtSaved) {
    expectAt(o, c.saved, 0.0f);
  } else {
    expectAt(o, {4.0f, 5.0f, 6.0f}, 0.0f);
  }
  EXPECT_EQ(f.logLines().size(), c.logs ? 1u : 0u) << testing::PrintToString(f.logLines());
  // A refused NaN or infinity must not survive in the end position either, even though the object
  // itself starts at home.
  EXPECT_TRUE(std::isfinite(kind.posEnd(d).x));
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Two kinds times six positions give 12 cases. The near_origin vector is about 8.5e-6 long and
// still counts as the origin, while just_off_origin at 2e-5 does not, so the cutoff lies between
// the two.
INSTANTIATE_TEST_SUITE_P(Cases, Saved,
                         testing::Combine(testing::Values(kBird, kCloud),
                                          testing::Values(SavedCase{"somewhere", {7.0f, 1.0f, 0.0f}, true, false},
                                                          SavedCase{"origin", {0.0f, 0.0f, 0.0f}, false, false},
                                                          SavedCase{"near_origin", {6e-6f, 0.0f, -6e-6f}, false, false},
                                                          SavedCase{
                                                              "just_off_origin", {0.0f, 2e-5f, 0.0f}, true, false},
                                                          SavedCase{"nan", {kNaN, 1.0f, 1.0f}, false, true},
                                                          SavedCase{"infinite", {1.0f, -kInf, 1.0f}, false, true})),
                         [](const testing::TestParamInfo<std::tuple<Kind, SavedCase>>& p) {
                           // Joins both names, as in bird_nan, because the same position names
                           // occur once for each kind.
                           return std::string(std::get<0>(p.param).name) + "_" + std::get<1>(p.param).name;
                         });

// A bird 12 at (5, 1, 0) drifting 1 unit per second and a cloud 13 at (0, 4, 0) drifting 2.
void sky(sf::Scene& scene) {
  sf::SceneObject& bird = scene.create("bird");
  bird.setPosition({5.0f, 1.0f, 0.0f});
  addBird(bird, 12, 1.0f);
  sf::SceneObject& cloud = scene.create("cloud");
  cloud.setPosition({0.0f, 4.0f, 0.0f});
  addCloud(cloud, 13, 2.0f);
}

TEST(SceneryDrift, PositionsCarryOverSceneReloadsWhileHomeStaysWhereTheObjectWasCreated) {
  GameFixture f;
  f.defineScene("sky", sky);
  f.load("sky");
  f.runFrames(60);
  // Loading the scene again removes the old objects, which saves their positions. It starts the
  // new ones without a drift step: even one, 1/60 of a unit for the bird, would exceed the
  // tolerance.
  f.load("sky");
  expectAt(*f.scene().find("bird"), {4.0f, 1.0f, 0.0f});
  expectAt(*f.scene().find("cloud"), {-2.0f, 4.0f, 0.0f});
  EXPECT_EQ(f.scene().find("bird")->get<game::birdmotion>()->pos, glm::vec3(5.0f, 1.0f, 0.0f));
  f.runFrames(60);
  f.load("sky");
  expectAt(*f.scene().find("bird"), {3.0f, 1.0f, 0.0f});
  expectAt(*f.scene().find("cloud"), {-4.0f, 4.0f, 0.0f});
  // By now saved position and home differ, 3 against 5, so the contact shows which of them the
  // bird goes back to.
  f.scene().find("bird")->get<game::birdmotion>()->triggerContact(f.add("edge").tagged("screenleft"));
  expectAt(*f.scene().find("bird"), {5.0f, 1.0f, 0.0f}, 0.0f);
}

TEST(SceneryDrift, PositionsOutliveAnAppRestart) {
  // A store backed by a file is needed here, as the positions have to come back after
  // restartApp().
  GameFixture f(GameFixture::Store::File);
  f.defineScene("sky", sky);
  f.load("sky");
  f.runFrames(60);
  f.restartApp();
  f.load("sky");
  expectAt(*f.scene().find("bird"), {4.0f, 1.0f, 0.0f});
  expectAt(*f.scene().find("cloud"), {-2.0f, 4.0f, 0.0f});
  EXPECT_EQ(f.store().load("12", glm::vec3(0.0f)), f.scene().find("bird")->position());
}

// Ten birds and clouds, as in the main scene, while another program holds the store's write lock.
TEST(SceneryDrift, AnUnloadWaitsForABusyStoreOnceAndItsPositionsGoOutTogetherLater) {
  GameFixture f(GameFixture::Store::File);
  f.defineScene("flock", [](sf::Scene& scene) {
    for (int i = 0; i < 10; ++i) {
      sf::SceneObject& o = scene.create("sky" + std::to_string(i));
      o.setPosition({static_cast<float>(i), 1.0f, 0.0f});
      (i % 2 == 0 ? addBird : addCloud)(o, 20 + i, 0.0f);
    }
  });
  f.defineScene("empty", [](sf::Scene&) {});
  f.load("flock");
  // Takes the lock after the flock is loaded and before the unload, so the unload's write is the
  // one that meets it.
  savetest::OutsideWriter other(f.savePath());
  ASSERT_TRUE(other.holds());
  f.clearLog();
  const auto start = std::chrono::steady_clock::now();
  f.load("empty");
  const auto frame = std::chrono::steady_clock::now() - start;
  // One busy wait is 30 ms; one per object would hold the frame for 0.3 s.
  EXPECT_LT(frame, std::chrono::milliseconds(150));
  EXPECT_THAT(f.logLines(), testing::Contains(testing::HasSubstr("could not write a batch of 10 records")));
  // A single line from the store means a single failed attempt for the ten objects together, not
  // one for each.
  EXPECT_THAT(f.logLines(), testing::Contains(testing::HasSubstr("save store:")).Times(1));
  EXPECT_EQ(f.store().load("29", glm::vec3(0.0f)), glm::vec3(9.0f, 1.0f, 0.0f)) << "the session keeps them";
  ASSERT_TRUE(other.release());
  // An unrelated save after the lock is released takes the waiting batch to the file with it.
  EXPECT_TRUE(f.store().save("level", 2));
  // The restart ends the session that held the positions in memory, so the values read below must
  // come from the file.
  f.restartApp();
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(f.store().load(std::to_string(20 + i), glm::vec3(0.0f)), glm::vec3(static_cast<float>(i), 1.0f, 0.0f));
  }
}

class SharedKey : public testing::TestWithParam<bool> {};

// A bird and a cloud both numbered 40: the one removed last leaves its position for both.
TEST_P(SharedKey, TheOneRemovedLastDecidesWhereBothStart) {
  const bool cloudLast = GetParam();
  GameFixture f;
  const glm::vec3 birdAt{1.0f, 2.0f, 3.0f};
  const glm::vec3 cloudAt{7.0f, 8.0f, 9.0f};
  f.defineScene("sky", [&](sf::Scene& scene) {
    sf::SceneObject& bird = scene.create("bird");
    bird.setPosition(birdAt);
    addBird(bird, 40, 0.0f);
    sf::SceneObject& cloud = scene.create("cloud");
    cloud.setPosition(cloudAt);
    addCloud(cloud, 40, 0.0f);
  });
  f.load("sky");
  f.scene().destroy(*f.scene().find(cloudLast ? "bird" : "cloud"));
  // Frames between the two removals keep them apart, so the second save clearly comes after the
  // first. With cloudLast, the bird's (1, 2, 3) is replaced by the cloud's (7, 8, 9).
  f.runFrames(5);
  f.scene().destroy(*f.scene().find(cloudLast ? "cloud" : "bird"));
  f.frame();
  const glm::vec3 winner = cloudLast ? cloudAt : birdAt;
  EXPECT_EQ(f.store().load("40", glm::vec3(0.0f)), winner);
  f.load("sky");
  expectAt(*f.scene().find("bird"), winner, 0.0f);
  expectAt(*f.scene().find("cloud"), winner, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Order, SharedKey, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& p) { return p.param ? "cloud_last" : "bird_last"; });

TEST_P(Drift, WithoutASaveStoreNothingIsKeptAndNothingBreaks) {
  GameFixture f;
  // Removed before the object is added, so neither its start nor its removal finds a store.
  f.engine.services().remove<sf::SaveStore>();
  f.clearLog();
  auto o = f.add("sky").at({3.0f, 2.0f, 1.0f});
  GetParam().add(o, 12, 6.0f);
  f.runFrames(10);
  expectAt(o, {2.0f, 2.0f, 1.0f});
  f.scene().destroy(o);
  f.frame();
  EXPECT_TRUE(f.logLines().empty()) << testing::PrintToString(f.logLines());
}

INSTANTIATE_TEST_SUITE_P(Kinds, Drift, testing::Values(kBird, kCloud), targettest::CaseName());

}  // namespace
