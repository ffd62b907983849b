/*
 * Checks how game::explosion bursts a fruit: pieces are thrown outward under a gravity of -50,
 * splats are left behind, spin and collider are switched off, and the fruit is removed 1.5 s later
 * together with its pieces. The Fruit helper builds the object and runs one frame; a test then
 * calls Explode and advances the world in 0.02 s steps, so speeds and positions can be compared
 * with closed formulas. The vibration flag is static, so the tests that check vibration set it
 * before the burst.
 */
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "EffectsScene.h"
#include "engine/physics/Physics.h"
#include "game/effects/explosion.h"
#include "game/state/SharedState.h"
#include "game/targets/rotation.h"

namespace {

using effectstest::kStep;
using sftest::GameFixture;
using testing::ElementsAre;

constexpr glm::vec3 kFruitAt{0.0f, 10.0f, 0.0f};

/// A fruit as the spawners leave it: a kinematic collider, a spin, an explosion, two pieces
/// with rigid bodies (gravity off until the burst) and a leaf without one.
struct Fruit {
  // The explosion is given the addresses of these two templates, so the Fruit has to stay alive
  // while Explode may still copy them.
  sf::Template splat = effectstest::effect("splat");
  sf::Template splatnew = effectstest::effect("splatnew");
  // These raw pointers dangle once the fruit is removed; use ref() to ask whether it still exists.
  sf::SceneObject* obj = nullptr;
  game::explosion* ex = nullptr;
  game::rotation* spin = nullptr;
  std::vector<sf::SceneObject*> pieces;
  sf::SceneObject* leaf = nullptr;
  sf::ObjRef objRef;  // still resolvable (to null) once the fruit is gone

  // Pieces sit 1 unit left and right of the centre at its height. With the radius of 4 the push is
  // scaled by 1 - 1/4 = 0.75, which pushedSpeed relies on. Without pieces the vector stays empty
  // and leaf stays null.
  Fruit(GameFixture& f, float minForce, float maxForce, bool withPieces = true) {
    f.build([&] {
      auto fruit = f.add("fruit").at(kFruitAt).tagged("score10");
      obj = &fruit.object();
      fruit.with<sf::Collider>(sf::ColliderShape::sphere(0.5f));
      spin = &fruit.with<game::rotation>();
      spin->speed = 90.0f;
      ex = &fruit.with<game::explosion>();
      ex->minForce = minForce;
      ex->maxForce = maxForce;
      ex->radius = 4.0f;
      ex->splator = &splat;
      ex->splatornew = &splatnew;
      if (withPieces) {
        pieces.push_back(&effectstest::piece(*obj, "left", {-1.0f, 0.0f, 0.0f}, false));
        leaf = &f.scene().create("leaf", obj);
        leaf->setLocalPosition({0.0f, 0.6f, 0.0f});
        pieces.push_back(&effectstest::piece(*obj, "right", {1.0f, 0.0f, 0.0f}, false));
      }
    });
    objRef = obj->ref();
    f.frame(kStep);
  }
  [[nodiscard]] sf::ObjRef ref() const { return objRef; }
};

// Horizontal speed a piece gets from the push: strength × (1 − d / r) × step / mass.
float pushedSpeed(float strength) { return strength * (1.0f - 1.0f / 4.0f) * kStep; }

// Follows one burst through to the removal. Both bounds are 100, so the random draw has a single
// outcome: each piece leaves at 100 × 0.75 × 0.02 = 1.5 units per second.
TEST(FruitBurst, PiecesFlyOutwardAndFallUnderTheBurstGravityThenTheFruitGoesAfterOneAndAHalfSeconds) {
  GameFixture f;
  game::controller1Shared::vibrate = true;
  Fruit fruit(f, 100.0f, 100.0f);
  const glm::vec3 centre = fruit.obj->position();
  std::vector<glm::vec3> outward;
  std::vector<float> startY;
  for (auto* p : fruit.pieces) {
    outward.push_back(glm::normalize(p->position() - centre));
    startY.push_back(p->position().y);
  }
  const glm::vec3 leafAt = fruit.leaf->position();

  fruit.ex->Explode();
  EXPECT_THAT(effectstest::vibrations(f), ElementsAre(45));
  EXPECT_EQ(sf::Physics::gravity(f.engine), glm::vec3(0.0f, -50.0f, 0.0f));

  effectstest::steps(f, 1);
  for (std::size_t i = 0; i < fruit.pieces.size(); ++i) {
    SCOPED_TRACE(fruit.pieces[i]->name());
    const glm::vec3 v = effectstest::part<sf::RigidBody>(*fruit.pieces[i]).velocity();
    // Both outward directions are horizontal, so the dot product leaves the fall out and measures
    // the push alone.
    EXPECT_NEAR(glm::dot(v, outward[i]), pushedSpeed(100.0f), 1e-3f) << "pushed straight away from the centre";
    EXPECT_NEAR(v.y, -50.0f * kStep, 1e-3f) << "falls under (0, -50, 0)";
  }

  // 70 steps (1.4 s): semi-implicit Euler under -50 has fallen 50 × dt² × n(n+1)/2.
  effectstest::steps(f, 69);
  const float fallen = 50.0f * kStep * kStep * 70.0f * 71.0f / 2.0f;
  ASSERT_NE(f.scene().resolve(fruit.ref()), nullptr);
  for (std::size_t i = 0; i < fruit.pieces.size(); ++i) {
    SCOPED_TRACE(fruit.pieces[i]->name());
    EXPECT_NEAR(fruit.pieces[i]->position().y, startY[i] - fallen, 0.05f);
    // The push acts only in the first step, so the sideways speed stays 1.5 and 1.4 s adds 2.1 to
    // the initial distance of 1, giving 3.1.
    EXPECT_NEAR(glm::dot(fruit.pieces[i]->position() - centre, outward[i]), 1.0f + 70.0f * kStep * pushedSpeed(100.0f),
                0.05f);
  }
  EXPECT_EQ(fruit.leaf->position(), leafAt) << "a child without a rigid body is not thrown";

  const sf::ObjRef piece = fruit.pieces[0]->ref();
  // Steps 71 to 76 carry the time since Explode from 1.40 to 1.52 s, just past the limit of 1.5 s.
  effectstest::steps(f, 6);
  EXPECT_EQ(f.scene().resolve(fruit.ref()), nullptr);
  EXPECT_EQ(f.scene().resolve(piece), nullptr) << "the pieces go with the fruit";
  EXPECT_EQ(effectstest::named(f.scene(), "splat").size(), 1u) << "the splats outlive the fruit";
  EXPECT_EQ(effectstest::named(f.scene(), "splatnew").size(), 1u);
}

// Covers pieces whose colliders are off while they ride on the target: the burst has to switch
// them on and launch them from their current place, not from where they were built.
TEST(FruitBurst, APieceRidingWithItsColliderOffJoinsTheWorldWhereItIsAndFlies) {
  GameFixture f;
  Fruit fruit(f, 100.0f, 100.0f);
  for (auto* p : fruit.pieces) effectstest::part<sf::Collider>(*p).setEnabled(false);
  fruit.obj->translate({0.0f, -2.0f, 0.0f});  // the target fell with its pieces on board
  effectstest::steps(f, 1);
  const glm::vec3 centre = fruit.obj->position();
  const glm::vec3 rightAt = fruit.pieces[1]->position();
  fruit.ex->Explode();
  effectstest::steps(f, 1);
  for (auto* p : fruit.pieces) EXPECT_TRUE(effectstest::part<sf::Collider>(*p).isEnabled()) << p->name();
  const glm::vec3 v = effectstest::part<sf::RigidBody>(*fruit.pieces[1]).velocity();
  EXPECT_NEAR(glm::dot(v, glm::normalize(rightAt - centre)), pushedSpeed(100.0f), 1e-3f);
  // One step at -50 adds -1 to the speed and so moves the piece down by 1 × 0.02 = 0.02.
  EXPECT_NEAR(fruit.pieces[1]->position().y, rightAt.y - 50.0f * kStep * kStep, 1e-3f) << "thrown from where it rode";
}

TEST(FruitBurst, LeavesBothSplatsWhereTheFruitWasAndStopsItsSpinAndItsCollider) {
  GameFixture f;
  Fruit fruit(f, 50.0f, 50.0f);
  fruit.obj->setPosition({3.0f, 7.0f, -2.0f});
  // The ray starts at y = 20 above the moved fruit and runs 30 down, so it crosses the collider at
  // y = 7 for as long as that is enabled.
  const auto rayDown = [&] {
    return sf::Physics::rayCast(f.scene(), {3.0f, 20.0f, -2.0f}, {0.0f, -1.0f, 0.0f}, 30.0f);
  };
  ASSERT_TRUE(rayDown().has_value());
  ASSERT_EQ(rayDown()->object, fruit.obj);

  fruit.ex->Explode();
  std::vector<std::string> splats;
  // The prefix catches either splat copy, and objects are listed in creation order, so this also
  // pins splat before splatnew.
  for (const auto& name : effectstest::objectNames(f.scene())) {
    if (name.starts_with("splat")) splats.push_back(name);
  }
  EXPECT_THAT(splats, ElementsAre("splat", "splatnew"));
  for (const char* name : {"splat", "splatnew"}) {
    SCOPED_TRACE(name);
    const sf::SceneObject* copy = effectstest::named(f.scene(), name).at(0);
    EXPECT_EQ(copy->position(), glm::vec3(3.0f, 7.0f, -2.0f));
    EXPECT_EQ(copy->rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(copy->parent(), nullptr);
  }
  EXPECT_FALSE(fruit.spin->isEnabled());
  EXPECT_FALSE(rayDown().has_value()) << "the burst fruit can no longer be shot";

  const glm::quat heading = fruit.obj->rotation();
  effectstest::steps(f, 10);
  EXPECT_EQ(fruit.obj->rotation(), heading) << "keeps its last heading";
}

TEST(FruitBurst, VibratesOnlyWhileVibrationIsOn) {
  for (bool on : {true, false}) {
    SCOPED_TRACE(on);
    // A new fixture per pass keeps a vibration recorded with the flag on from showing up in the
    // pass with it off.
    GameFixture f;
    game::controller1Shared::vibrate = on;
    Fruit fruit(f, 10.0f, 10.0f);
    fruit.ex->Explode();
    EXPECT_EQ(effectstest::vibrations(f), on ? std::vector<std::int64_t>{45} : std::vector<std::int64_t>{});
  }
}

TEST(FruitBurst, EachPieceDrawsItsOwnStrengthWithinTheBounds) {
  struct Case {
    const char* name;
    float minForce, maxForce;
    bool same;
  };
  // Speeds are strength × 0.015: equal bounds of 200 give 3.0 for both pieces, while 10 to 1000
  // allows 0.15 to 15.
  const Case cases[] = {{"equal bounds", 200.0f, 200.0f, true}, {"wide bounds", 10.0f, 1000.0f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture f;
    Fruit fruit(f, c.minForce, c.maxForce);
    fruit.ex->Explode();
    effectstest::steps(f, 1);
    std::vector<float> speeds;
    for (auto* p : fruit.pieces) {
      const glm::vec3 v = effectstest::part<sf::RigidBody>(*p).velocity();
      // Gravity acts on y alone, so x and z hold just the push.
      speeds.push_back(std::hypot(v.x, v.z));
      EXPECT_GE(speeds.back(), pushedSpeed(c.minForce) - 1e-3f);
      EXPECT_LE(speeds.back(), pushedSpeed(c.maxForce) + 1e-3f);
    }
    if (c.same) {
      EXPECT_NEAR(speeds[0], speeds[1], 1e-4f);
    } else {
      EXPECT_GT(std::abs(speeds[0] - speeds[1]), 1e-3f) << "a new draw per piece";
    }
  }
}

// Without pieces the burst still leaves its splat and turns the collider off, but the spin goes on
// and no removal follows; 3 s is twice the usual delay.
TEST(FruitBurst, AFruitWithoutPiecesKeepsItsSpinAndIsNotRemovedByTheBurst) {
  GameFixture f;
  Fruit fruit(f, 10.0f, 10.0f, false);
  fruit.ex->Explode();
  EXPECT_EQ(effectstest::named(f.scene(), "splat").size(), 1u);
  EXPECT_FALSE(effectstest::part<sf::Collider>(*fruit.obj).isEnabled());
  EXPECT_TRUE(fruit.spin->isEnabled());
  f.runFor(3.0f);
  EXPECT_NE(f.scene().resolve(fruit.ref()), nullptr);
}

TEST(FruitBurst, MissingPartsOfTheSceneAreSkippedNotDereferenced) {
  GameFixture f;
  game::explosion* ex = nullptr;
  sf::SceneObject* obj = nullptr;
  f.build([&] {
    auto fruit = f.add("bare fruit").at(kFruitAt);
    obj = &fruit.object();
    ex = &fruit.with<game::explosion>();
    effectstest::piece(*obj, "piece", {1.0f, 0.0f, 0.0f}, false);
  });
  f.frame(kStep);
  const sf::ObjRef ref = obj->ref();
  const std::size_t before = f.scene().objectCount();
  ex->Explode();  // no collider, no spin, no splat templates
  EXPECT_EQ(f.scene().objectCount(), before);
  // Just longer than the 1.5 s delay, which has to run even though the collider, spin and splats
  // are absent.
  f.runFor(1.6f);
  EXPECT_EQ(f.scene().resolve(ref), nullptr) << "the pieces still burst and the fruit still goes";
}

}  // namespace
