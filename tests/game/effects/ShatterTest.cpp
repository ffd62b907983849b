/*
 * Checks the components that shatter things. Brackg on brok_glash removes the target and leaves
 * splats and a broken copy; glassburst on such a copy bursts at its own start-up; fexplode keeps
 * the gun's ice hanging until Fexplode is called. The bursts set the gravity of the whole engine,
 * -50 for glassburst and explosion and -20 for fexplode, so one burst changes the fall of pieces
 * already flying from another. Expected speeds are the push over one 0.02 s step plus gravity over
 * the same step.
 */
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "EffectsScene.h"
#include "engine/media/AudioSource.h"
#include "engine/physics/Physics.h"
#include "game/effects/brok_glash.h"
#include "game/effects/explosion.h"
#include "game/effects/fexplode.h"
#include "game/effects/glassburst.h"

namespace {

using effectstest::kStep;
using sftest::GameFixture;
using testing::ElementsAre;

/// Broken glass as `brokeg` may carry it: a collider and two pieces that burst at start-up.
sf::Template brokenGlass(float force) {
  // Equal bounds remove the randomness, and shards 1.5 from the centre with a radius of 3 receive
  // exactly half of the force.
  return GameFixture::templ("broken", "", [force](sf::SceneObject& o) {
    o.add<sf::Collider>(sf::ColliderShape::box({1.0f, 1.0f, 0.2f}));
    auto& burst = o.add<game::glassburst>();
    burst.minForce = force;
    burst.maxForce = force;
    burst.radius = 3.0f;
    effectstest::piece(o, "shard a", {0.0f, 1.5f, 0.0f}, false);
    effectstest::piece(o, "shard b", {0.0f, -1.5f, 0.0f}, false);
  });
}

TEST(Shatter, BrackgPlaysTheSoundGoesAtTheEndOfTheFrameAndLeavesSplatsAndTheBrokenObjectInOrder) {
  GameFixture f;
  sf::Template splat = effectstest::effect("splat");
  sf::Template icesplat = effectstest::effect("icesplat");
  sf::Template broken = GameFixture::templ("broken");
  game::brok_glash* glass = nullptr;
  f.build([&] {
    auto target = f.add("glass").at({1.0f, 6.0f, 0.0f}).tagged("snowsplator");
    target.with<sf::Collider>(sf::ColliderShape::box({0.5f, 0.5f, 0.5f}));
    glass = &target.with<game::brok_glash>();
    glass->splator = &splat;
    glass->splatorice = &icesplat;
    glass->brokeg = &broken;
    glass->blastsound = &target.with<sf::AudioSource>(GameFixture::sound("glass breaking"));
  });
  f.frame(kStep);
  const sf::ObjRef ref = glass->object().ref();

  bool readableAfter = false;
  effectstest::duringFrame(f, [&] {
    // The target was built at y = 6; the copies must appear at 4, where it stands when hit.
    glass->object().setPosition({1.0f, 4.0f, 0.0f});  // where it has fallen to in the frame of the hit
    glass->Brackg();
    // Read after Brackg but inside the same frame; the tag shows that the object can still be
    // used, not just resolved.
    readableAfter = f.scene().resolve(ref) != nullptr && glass->object().tag() == "snowsplator";
  });
  EXPECT_TRUE(readableAfter) << "the target stays readable for the rest of the frame";
  EXPECT_EQ(f.scene().resolve(ref), nullptr) << "gone at the end of the frame of the hit";
  EXPECT_THAT(effectstest::played(f), ElementsAre("glass breaking"));

  std::vector<sf::SceneObject*> copies;
  // Collected in one pass in creation order, which is what turns the index checks below into an
  // order check.
  f.scene().forEachObject([&](sf::SceneObject& o) {
    if (o.name() == "splat" || o.name() == "icesplat" || o.name() == "broken") copies.push_back(&o);
  });
  ASSERT_EQ(copies.size(), 3u);
  EXPECT_EQ(copies[0]->name(), "splat");
  EXPECT_EQ(copies[1]->name(), "icesplat");
  EXPECT_EQ(copies[2]->name(), "broken");
  for (const auto* c : copies) {
    SCOPED_TRACE(c->name());
    EXPECT_EQ(c->position(), glm::vec3(1.0f, 4.0f, 0.0f));
    EXPECT_EQ(c->rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(c->parent(), nullptr);
  }
}

TEST(Shatter, BrokenGlassBurstsAtItsStartUpAndGoesOneAndAHalfSecondsLater) {
  GameFixture f;
  sf::Template broken = brokenGlass(120.0f);
  game::brok_glash* glass = nullptr;
  f.build([&] {
    auto target = f.add("glass").at({0.0f, 5.0f, 0.0f});
    glass = &target.with<game::brok_glash>();
    glass->brokeg = &broken;
  });
  f.frame(kStep);
  // Drops earlier lines, so that the log checks below see the burst alone.
  f.clearLog();
  glass->Brackg();
  sf::SceneObject* shards = effectstest::named(f.scene(), "broken").at(0);
  // Kept because shards, a and b must not be used after the copy is removed.
  const sf::ObjRef shardsRef = shards->ref();
  sf::SceneObject* a = shards->child("shard a");
  sf::SceneObject* b = shards->child("shard b");
  EXPECT_TRUE(f.logLines().empty()) << "nothing bursts before the copy's start-up";

  effectstest::steps(f, 1);  // start-up, then the push over one physics step
  EXPECT_FALSE(effectstest::part<sf::Collider>(*shards).isEnabled());
  EXPECT_EQ(sf::Physics::gravity(f.engine), glm::vec3(0.0f, -50.0f, 0.0f));
  EXPECT_THAT(f.logLines(), ElementsAre("explode", "explode")) << "one line per piece";
  // Shard a sits above the centre, b below: the push and the gravity add up for b.
  const float push = 120.0f * (1.0f - 1.5f / 3.0f) * kStep;
  // The push is 120 × 0.5 × 0.02 = 1.2 and gravity takes 1.0, so a rises at 0.2 while b falls at
  // 2.2.
  EXPECT_NEAR(effectstest::part<sf::RigidBody>(*a).velocity().y, push - 50.0f * kStep, 1e-3f);
  EXPECT_NEAR(effectstest::part<sf::RigidBody>(*b).velocity().y, -push - 50.0f * kStep, 1e-3f);

  effectstest::steps(f, 72);  // 1.44 s after the start-up
  ASSERT_NE(f.scene().resolve(shardsRef), nullptr);
  // Shard a began at 5 + 1.5 = 6.5 and rose at first, so being more than 1 lower shows that
  // gravity has taken over.
  EXPECT_LT(a->position().y, 6.5f - 1.0f) << "falling";
  effectstest::steps(f, 4);
  EXPECT_EQ(f.scene().resolve(shardsRef), nullptr);
}

/// The gun's ice as the freeze leaves it: a copy under the controller with two pieces.
struct GunIce {
  sf::Template tpl;
  sf::SceneObject* ice = nullptr;
  sf::SceneObject* upper = nullptr;
  sf::SceneObject* lower = nullptr;

  explicit GunIce(GameFixture& f) {
    tpl = GameFixture::templ("ice", "", [](sf::SceneObject& o) {
      o.add<sf::Collider>(sf::ColliderShape::sphere(0.2f), true);
      auto& fx = o.add<game::fexplode>();
      fx.minForce = 80.0f;
      fx.maxForce = 80.0f;
      fx.radius = 2.0f;
      // The pieces are created with gravity on, so finding them still hanging later shows that it
      // was turned off at start-up. At 1 from the centre and a radius of 2 they get half of the
      // force.
      effectstest::piece(o, "upper", {0.0f, 1.0f, 0.0f}, true);
      effectstest::piece(o, "lower", {0.0f, -1.0f, 0.0f}, true);
    });
    tpl.localPosition = {0.5f, 0.0f, 0.0f};
    auto controller = f.add("controller").at({-4.0f, 2.0f, 0.0f});
    ice = &f.scene().instantiate(tpl, controller.object());
    upper = ice->child("upper");
    lower = ice->child("lower");
  }
};

TEST(GunIce, PiecesHangUntilFexplodeThenFlyUnderTwentyAndTheIceGoesAfterOneAndAHalfSeconds) {
  GameFixture f;
  GunIce ice(f);
  const glm::vec3 upperAt = ice.upper->position();
  // One second without a call, long enough for a fall to show if gravity were still on.
  effectstest::steps(f, 50);
  EXPECT_EQ(ice.upper->position(), upperAt) << "no gravity from the copy's start-up";
  EXPECT_FALSE(effectstest::part<sf::RigidBody>(*ice.upper).useGravity());

  const std::size_t objects = f.scene().objectCount();
  const sf::ObjRef ref = ice.ice->ref();
  f.clearLog();
  effectstest::part<game::fexplode>(*ice.ice).Fexplode();
  EXPECT_THAT(f.logLines(), ElementsAre("Fexplode called", "explodede by force", "explodede by force"));
  EXPECT_EQ(sf::Physics::gravity(f.engine), glm::vec3(0.0f, -20.0f, 0.0f));
  EXPECT_EQ(f.scene().objectCount(), objects) << "no effect is made";
  EXPECT_TRUE(effectstest::part<sf::Collider>(*ice.ice).isEnabled()) << "no collider is switched off";

  effectstest::steps(f, 1);
  const float push = 80.0f * (1.0f - 1.0f / 2.0f) * kStep;
  // A push of 80 × 0.5 × 0.02 = 0.8 against 0.4 of gravity: the upper piece rises at 0.4, the
  // lower falls at 1.2.
  EXPECT_NEAR(effectstest::part<sf::RigidBody>(*ice.upper).velocity().y, push - 20.0f * kStep, 1e-3f);
  EXPECT_NEAR(effectstest::part<sf::RigidBody>(*ice.lower).velocity().y, -push - 20.0f * kStep, 1e-3f);

  // With the step above, 74 steps make 1.48 s since the call, still inside the 1.5 s; three more
  // make 1.54.
  effectstest::steps(f, 73);
  ASSERT_NE(f.scene().resolve(ref), nullptr);
  effectstest::steps(f, 3);
  EXPECT_EQ(f.scene().resolve(ref), nullptr);
}

TEST(GunIce, ALaterFruitBurstMakesTheIceStillInFlightFallFaster) {
  GameFixture f;
  GunIce ice(f);
  game::explosion* fruit = nullptr;
  f.build([&] {
    auto obj = f.add("fruit").at({20.0f, 0.0f, 0.0f});
    fruit = &obj.with<game::explosion>();
    effectstest::piece(obj.object(), "half", {1.0f, 0.0f, 0.0f}, false);
  });
  effectstest::steps(f, 2);
  effectstest::part<game::fexplode>(*ice.ice).Fexplode();
  const sf::RigidBody& upper = effectstest::part<sf::RigidBody>(*ice.upper);
  // The push is spent in the first step, so from here on a change in speed comes from gravity
  // alone: -0.4 per step at -20, and -1.0 once the fruit has burst.
  effectstest::steps(f, 5);
  float before = upper.velocity().y;
  effectstest::steps(f, 1);
  EXPECT_NEAR(upper.velocity().y - before, -20.0f * kStep, 1e-4f);

  fruit->Explode();
  before = upper.velocity().y;
  effectstest::steps(f, 1);
  EXPECT_NEAR(upper.velocity().y - before, -50.0f * kStep, 1e-4f);
  EXPECT_EQ(sf::Physics::gravity(f.engine), glm::vec3(0.0f, -50.0f, 0.0f));
}

TEST(GunIce, TheBurstGravityOutlivesTheSceneLoad) {
  GameFixture f;
  // The next scene is empty and sets no gravity, so the -20 read after the load is the value
  // Fexplode left in the engine.
  f.defineScene("next", [](sf::Scene&) {});
  GunIce ice(f);
  f.frame(kStep);
  effectstest::part<game::fexplode>(*ice.ice).Fexplode();
  f.load("next");
  EXPECT_EQ(sf::Physics::gravity(f.engine), glm::vec3(0.0f, -20.0f, 0.0f));
}

}  // namespace
