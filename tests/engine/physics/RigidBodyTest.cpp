#include <ostream>
#include <string>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"

namespace {

using sf::ColliderShape;
using sftest::EngineFixture;
using sftest::withCollider;

constexpr float kStep = 0.02f;

struct ExplosionCase {
  const char* name;
  glm::vec3 offset;  // of the piece from the centre
  float upwardsModifier;
  float expectedSpeed;  // strength × (1 − d / radius) × step / mass
  glm::vec3 expectedDirection;
};

class Explosion : public testing::TestWithParam<ExplosionCase> {};

// Gravity is off, so all motion comes from the push: radial, weaker with distance, once.
TEST_P(Explosion, PushesRadiallyWeakerWithDistanceOnce) {
  const ExplosionCase& c = GetParam();
  constexpr float kStrength = 500.0f, kRadius = 4.0f, kMass = 2.0f;
  const glm::vec3 centre{1, 2, 3};
  EngineFixture f;
  sf::SceneObject& piece = sftest::ball(f, "piece", centre + c.offset, 0.1f, false, kMass);
  f.frame(kStep);
  piece.get<sf::RigidBody>()->addExplosionForce(kStrength, centre, kRadius, c.upwardsModifier);
  f.frame(kStep);
  const glm::vec3 v = piece.get<sf::RigidBody>()->velocity();
  EXPECT_NEAR(glm::length(v), c.expectedSpeed, 1e-3f);
  if (c.expectedSpeed > 0.0f) {
    const glm::vec3 dir = glm::normalize(v);
    EXPECT_NEAR(dir.x, c.expectedDirection.x, 1e-4f);
    EXPECT_NEAR(dir.y, c.expectedDirection.y, 1e-4f);
    EXPECT_NEAR(dir.z, c.expectedDirection.z, 1e-4f);
  }
  sftest::fixedFrames(f, 5);
  EXPECT_NEAR(glm::length(piece.get<sf::RigidBody>()->velocity()), c.expectedSpeed, 1e-3f);
}

constexpr float kPerNewton = kStep / 2.0f;  // velocity per newton over one step, 2 kg
INSTANTIATE_TEST_SUITE_P(
    Cases, Explosion,
    testing::Values(
        ExplosionCase{"near", {1, 0, 0}, 0, 500 * 0.75f * kPerNewton, {1, 0, 0}},
        ExplosionCase{"far", {-3, 0, 0}, 0, 500 * 0.25f * kPerNewton, {-1, 0, 0}},
        ExplosionCase{"beyond_radius", {0, 0, 4.5f}, 0, 0, {}}, ExplosionCase{"at_radius", {0, 0, 4}, 0, 0, {}},
        // Level with the centre: no lift at all.
        ExplosionCase{"level_diagonal", {2, 0, 2}, 0, 500 * (1 - 0.7071068f) * kPerNewton, {0.7071068f, 0, 0.7071068f}},
        // Below the centre: pushed down, not up.
        ExplosionCase{"below", {0, -2, 0}, 0, 500 * 0.5f * kPerNewton, {0, -1, 0}},
        // The modifier lowers the point the push comes from, for a lift when asked.
        ExplosionCase{"level_with_modifier", {2, 0, 0}, 2, 500 * 0.5f * kPerNewton, {0.7071068f, 0.7071068f, 0}}),
    sftest::CaseName());

struct GravityCase {
  const char* name;
  glm::vec3 gravity;
};

class GravityChange : public testing::TestWithParam<GravityCase> {};

TEST_P(GravityChange, AppliesToBodiesInFlight) {
  const GravityCase& c = GetParam();
  EngineFixture f;
  sf::SceneObject& flying = sftest::ball(f, "flying", {0, 50, 0}, 0.2f);
  sf::SceneObject& floating = sftest::ball(f, "floating", {5, 50, 0}, 0.2f, false);
  sftest::fixedFrames(f, 10);
  const glm::vec3 before = flying.get<sf::RigidBody>()->velocity();
  EXPECT_NEAR(before.y, -9.81f * 10 * kStep, 1e-3f);

  sf::Physics::setGravity(f.engine, c.gravity);
  EXPECT_EQ(sf::Physics::gravity(f.engine), c.gravity);
  sftest::fixedFrames(f, 10);
  const glm::vec3 change = flying.get<sf::RigidBody>()->velocity() - before;
  EXPECT_NEAR(change.x, c.gravity.x * 10 * kStep, 1e-3f);
  EXPECT_NEAR(change.y, c.gravity.y * 10 * kStep, 1e-3f);
  EXPECT_NEAR(change.z, c.gravity.z * 10 * kStep, 1e-3f);
  EXPECT_EQ(floating.get<sf::RigidBody>()->velocity(), glm::vec3(0));
  EXPECT_EQ(floating.position(), glm::vec3(5, 50, 0));
}

INSTANTIATE_TEST_SUITE_P(Cases, GravityChange,
                         testing::Values(GravityCase{"stronger", {0, -30, 0}}, GravityCase{"reversed", {0, 9.81f, 0}},
                                         GravityCase{"sideways", {4, 0, -2}}, GravityCase{"none", {0, 0, 0}}),
                         sftest::CaseName());

TEST(Gravity, KeepsAcrossSceneLoadsForTheRun) {
  EngineFixture f;
  EXPECT_EQ(sf::Physics::gravity(f.engine), sf::Physics::kDefaultGravity);
  sf::Physics::setGravity(f.engine, {0, -2, 0});
  f.engine.scenes().registerScene("next", [](sf::Scene& s) {
    sf::SceneObject& b = s.create("ball");
    b.setPosition({0, 10, 0});
    b.add<sf::Collider>(ColliderShape::sphere(0.2f));
    b.add<sf::RigidBody>();
  });
  f.engine.scenes().load("next");
  f.frame(0.0f);
  sftest::fixedFrames(f, 10);
  EXPECT_NEAR(f.scene().find("ball")->get<sf::RigidBody>()->velocity().y, -2.0f * 10 * kStep, 1e-4f);

  sftest::EngineFixture freshRun;
  EXPECT_EQ(sf::Physics::gravity(freshRun.engine), sf::Physics::kDefaultGravity);
}

TEST(RigidBody, WritesItsPoseBackAndIsTeleportedByCode) {
  EngineFixture f;
  withCollider(f, "floor", {0, 0, 0}, ColliderShape::box({5, 0.5f, 5}));
  sf::SceneObject& ball = sftest::ball(f, "ball", {0, 2, 0}, 0.25f);
  ball.get<sf::Collider>()->setCenter({0, 0.25f, 0});
  f.step(2.0f);
  // Comes to rest on the floor: the shape centre 0.25 above the top, the origin 0.25 below it.
  EXPECT_NEAR(ball.position().y, 0.5f, 0.02f);
  EXPECT_NEAR(glm::length(ball.get<sf::RigidBody>()->velocity()), 0.0f, 0.05f);

  // Moved by code: it goes on from there.
  ball.setPosition({20, 10, 0});
  f.frame(0.02f);
  EXPECT_NEAR(ball.position().x, 20.0f, 1e-4f);
  EXPECT_LT(ball.position().y, 10.0f);
  EXPECT_GT(ball.position().y, 9.9f);

  // Spin turns the object.
  ball.get<sf::RigidBody>()->setAngularVelocity({0, 3.14159265f, 0});
  ball.get<sf::RigidBody>()->setUseGravity(false);
  ball.get<sf::RigidBody>()->setVelocity({0, 0, 0});
  sftest::fixedFrames(f, 25);
  EXPECT_NEAR(glm::dot(ball.right(), glm::vec3(0, 0, -1)), 1.0f, 0.02f);  // a quarter turn about +Y
}

TEST(RigidBody, SwitchedOffItLeavesTheColliderToItsTransform) {
  EngineFixture f;
  sf::SceneObject& ball = sftest::ball(f, "ball", {0, 10, 0}, 0.25f);
  auto& body = *ball.get<sf::RigidBody>();
  sftest::fixedFrames(f, 5);
  EXPECT_FALSE(ball.get<sf::Collider>()->isKinematic());
  body.setEnabled(false);
  EXPECT_TRUE(ball.get<sf::Collider>()->isKinematic());
  const glm::vec3 held = ball.position();
  sftest::fixedFrames(f, 5);
  EXPECT_EQ(ball.position(), held);
  ball.setPosition({3, 3, 0});
  const auto hit = sf::Physics::rayCast(f.scene(), {3, 0, 0}, {0, 1, 0}, 10);
  ASSERT_TRUE(hit.has_value());
  EXPECT_NEAR(hit->distance, 2.75f, 1e-3f);

  // Back on, it falls on from where it is, with the velocity it had.
  const float vy = body.velocity().y;
  EXPECT_LT(vy, -0.5f);
  body.setEnabled(true);
  f.frame(0.02f);
  EXPECT_NEAR(body.velocity().y, vy - 9.81f * kStep, 1e-3f);
  EXPECT_LT(ball.position().y, 3.0f);
}

struct OutsideCase {
  const char* name;
  void (*leave)(sf::SceneObject&);
  void (*comeBack)(sf::SceneObject&);
};

class VelocitySetOutsideTheWorld : public testing::TestWithParam<OutsideCase> {};

// A body taken out of the world in flight (a pooled piece) and given a new velocity before it
// comes back goes on with the new one, not the one it had when it left.
TEST_P(VelocitySetOutsideTheWorld, IsTheOneItComesBackWith) {
  const OutsideCase& c = GetParam();
  EngineFixture f;
  sf::SceneObject& ball = sftest::ball(f, "ball", {0, 10, 0}, 0.25f, false);
  auto& body = *ball.get<sf::RigidBody>();
  body.setVelocity({0, -5, 0});
  sftest::fixedFrames(f, 3);
  c.leave(ball);
  body.setVelocity({2, 0, 0});
  EXPECT_EQ(body.velocity(), glm::vec3(2, 0, 0));
  c.comeBack(ball);
  EXPECT_EQ(body.velocity(), glm::vec3(2, 0, 0));
  const glm::vec3 from = ball.position();
  sftest::fixedFrames(f, 5);
  EXPECT_NEAR(ball.position().x - from.x, 2.0f * 5 * kStep, 1e-4f);
  EXPECT_NEAR(ball.position().y, from.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, VelocitySetOutsideTheWorld,
                         testing::Values(OutsideCase{"object_deactivated", [](sf::SceneObject& o) { o.deactivate(); },
                                                     [](sf::SceneObject& o) { o.activate(); }},
                                         OutsideCase{
                                             "collider_switched_off",
                                             [](sf::SceneObject& o) { o.get<sf::Collider>()->setEnabled(false); },
                                             [](sf::SceneObject& o) { o.get<sf::Collider>()->setEnabled(true); }}),
                         sftest::CaseName());

// Rebuilding a body in the world (a new mass, gravity switched, a new shape) keeps its motion.
TEST(RigidBody, ARebuildInFlightKeepsTheVelocity) {
  EngineFixture f;
  sf::SceneObject& ball = sftest::ball(f, "ball", {0, 10, 0}, 0.25f, false);
  auto& body = *ball.get<sf::RigidBody>();
  body.setVelocity({1, 2, 3});
  sftest::fixedFrames(f, 2);
  body.setMass(4.0f);
  EXPECT_EQ(body.velocity(), glm::vec3(1, 2, 3));
  ball.get<sf::Collider>()->setShape(ColliderShape::sphere(0.5f));
  sftest::fixedFrames(f, 1);
  EXPECT_NEAR(glm::length(body.velocity() - glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
}

}  // namespace
