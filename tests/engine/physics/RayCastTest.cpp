/*
 * Casts rays from the origin into small scenes and checks which collider is hit and how far away.
 * Most scenes place a target on the Z axis, often with a second solid behind it, so a wrongly
 * skipped or wrongly hit target shows up as a different object or distance. Parameterised suites
 * cover shapes and reasons for exclusion; the single tests cover changes over time and limits of
 * the ray. A frame first lets the colliders join the world, and later changes are cast against
 * before another frame runs, so each cast must bring itself up to date.
 */
#include <functional>
#include <optional>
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

// Absolute tolerance in world units, for distances, points and normals alike.
constexpr float kTol = 1e-3f;

// Rays go from the origin along +Z. A big trigger sits in front of everything and a solid
// sphere far behind; the case's collider is the nearest solid.
struct ShapeCase {
  // Becomes part of the test's name through CaseName, so it must be unique within the suite and
  // hold only letters, digits and underscores.
  const char* name;
  ColliderShape shape;
  glm::vec3 position;
  glm::quat rotation;
  glm::vec3 scale;
  glm::vec3 centre;
  float distance;  // expected; < 0: the ray misses the case's collider
};

// Carries only the parameter; each test builds its own engine, so no state passes between cases.
class NearestHit : public testing::TestWithParam<ShapeCase> {};

TEST_P(NearestHit, HitsTheNearestSolidAndIgnoresTheTriggerInFront) {
  const ShapeCase& c = GetParam();
  EngineFixture f;
  // Spans z = 1 to 2, as box sizes are half extents. The ray crosses it in every case, so a cast
  // that counted triggers would report 1.
  withCollider(f, "zone", {0, 0, 1.5f}, ColliderShape::box({3, 3, 0.5f}), true);
  // Its front is at z = 11. It catches the ray when the case's collider is missed, so even those
  // cases expect a hit.
  withCollider(f, "far", {0, 0, 12}, ColliderShape::sphere(1));
  sf::SceneObject& near = withCollider(f, "near", c.position, c.shape, false, c.rotation);
  near.setLocalScale(c.scale);
  near.get<sf::Collider>()->setCenter(c.centre);
  f.frame();

  // The direction has length 2 on purpose of the distance check: results are in world units, so a
  // sphere met at 4.5 must not be reported as 2.25.
  const auto hit = sf::Physics::rayCast(f.scene(), {0, 0, 0}, {0, 0, 2}, 50);
  ASSERT_TRUE(hit.has_value());
  if (c.distance < 0) {
    EXPECT_EQ(hit->object->name(), "far");
    return;
  }
  EXPECT_EQ(hit->object->name(), "near");
  EXPECT_EQ(hit->ref, near.ref());
  EXPECT_EQ(hit->collider, near.get<sf::Collider>());
  EXPECT_NEAR(hit->distance, c.distance, kTol);
  EXPECT_NEAR(hit->point.z, c.distance, kTol);
  // The normal points back against the ray, out of the surface that was struck.
  EXPECT_NEAR(hit->normal.z, -1.0f, kTol);
}

// The identity rotation; the constructor takes w first.
const glm::quat kNone{1, 0, 0, 0};
INSTANTIATE_TEST_SUITE_P(
    Shapes, NearestHit,
    testing::Values(
        ShapeCase{"sphere", ColliderShape::sphere(0.5f), {0, 0, 5}, kNone, {1, 1, 1}, {0, 0, 0}, 4.5f},
        ShapeCase{"box", ColliderShape::box({0.5f, 0.5f, 0.25f}), {0, 0, 5}, kNone, {1, 1, 1}, {0, 0, 0}, 4.75f},
        ShapeCase{"capsule_side", ColliderShape::capsule(0.5f, 3), {0, 0, 5}, kNone, {1, 1, 1}, {0, 0, 0}, 4.5f},
        // Lying along Z, the ray meets the rounded end cap.
        ShapeCase{"capsule_end",
                  ColliderShape::capsule(0.5f, 3),
                  {0, 0, 5},
                  sftest::degreesAbout({1, 0, 0}, 90),
                  {1, 1, 1},
                  {0, 0, 0},
                  3.5f},
        ShapeCase{"scaled_sphere", ColliderShape::sphere(0.5f), {0, 0, 5}, kNone, {2, 2, 2}, {0, 0, 0}, 4.0f},
        ShapeCase{"scaled_box", ColliderShape::box({0.5f, 0.5f, 0.5f}), {0, 0, 5}, kNone, {1, 1, 3}, {0, 0, 0}, 3.5f},
        // The centre offset is in local space and scaled: (0, 0, -1) × 2, turned 180° about Y.
        ShapeCase{"offset_centre",
                  ColliderShape::sphere(0.5f),
                  {0, 0, 5},
                  sftest::degreesAbout({0, 1, 0}, 180),
                  {2, 2, 2},
                  {0, 0, -1},
                  6.0f},
        ShapeCase{"offset_off_the_ray", ColliderShape::sphere(0.5f), {0, 0, 5}, kNone, {1, 1, 1}, {2, 0, 0}, -1},
        ShapeCase{"beyond_the_far_one", ColliderShape::sphere(0.5f), {0, 0, 20}, kNone, {1, 1, 1}, {0, 0, 0}, -1}),
    sftest::CaseName());

// What takes the nearest collider out of ray casts, applied in the frame of the cast.
struct ExclusionCase {
  const char* name;
  // Receives both the target and its parent, so a case can act on either; the holder stays at the
  // origin and leaves the target's world position unchanged.
  std::function<void(EngineFixture&, sf::SceneObject& near, sf::SceneObject& holder)> apply;
  const char* expected;
};

class Exclusion : public testing::TestWithParam<ExclusionCase> {};

TEST_P(Exclusion, RaysSkipWhatTakesNoPart) {
  const ExclusionCase& c = GetParam();
  EngineFixture f;
  sf::SceneObject& holder = f.add("holder");
  // Its front is at z = 3 and that of the far box at z = 7, both within the range of 20, so the
  // name alone tells whether the near one was skipped.
  sf::SceneObject& near = withCollider(f, "near", {0, 0, 4}, ColliderShape::box({1, 1, 1}));
  near.setParent(&holder);
  withCollider(f, "far", {0, 0, 8}, ColliderShape::box({1, 1, 1}));
  f.frame();

  // No frame runs between the change and the cast: a removal that is only requested, or a
  // switched-off parent, must count already.
  c.apply(f, near, holder);
  const auto hit = sf::Physics::rayCast(f.scene(), {0, 0, 0}, {0, 0, 1}, 20);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object->name(), c.expected);

  // It stays that way over the following frames (a removed object is gone by then).
  f.step(0.1f);
  // Catches a change that held for one cast but was undone, or applied late, by the frames that
  // followed.
  const auto later = sf::Physics::rayCast(f.scene(), {0, 0, 0}, {0, 0, 1}, 20);
  ASSERT_TRUE(later.has_value());
  EXPECT_EQ(later->object->name(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Exclusion,
    testing::Values(
        ExclusionCase{"untouched", [](EngineFixture&, sf::SceneObject&, sf::SceneObject&) {}, "near"},
        ExclusionCase{
            "switched_off",
            [](EngineFixture&, sf::SceneObject& n, sf::SceneObject&) { n.get<sf::Collider>()->setEnabled(false); },
            "far"},
        ExclusionCase{"switched_off_and_on",
                      [](EngineFixture&, sf::SceneObject& n, sf::SceneObject&) {
                        // Off and on within one frame must leave the collider in: a removal left
                        // pending from the first call would wrongly drop it.
                        n.get<sf::Collider>()->setEnabled(false);
                        n.get<sf::Collider>()->setEnabled(true);
                      },
                      "near"},
        ExclusionCase{"removal_requested",
                      [](EngineFixture& f, sf::SceneObject& n, sf::SceneObject&) { f.scene().destroy(n); }, "far"},
        ExclusionCase{"parent_removal_requested",
                      [](EngineFixture& f, sf::SceneObject&, sf::SceneObject& h) { f.scene().destroy(h); }, "far"},
        ExclusionCase{"deactivated", [](EngineFixture&, sf::SceneObject& n, sf::SceneObject&) { n.deactivate(); },
                      "far"},
        ExclusionCase{"parent_deactivated",
                      [](EngineFixture&, sf::SceneObject&, sf::SceneObject& h) { h.deactivate(); }, "far"},
        ExclusionCase{
            "made_a_trigger",
            [](EngineFixture&, sf::SceneObject& n, sf::SceneObject&) { n.get<sf::Collider>()->setTrigger(true); },
            "far"},
        // Moved by its transform this frame: the cast sees it where it is now.
        ExclusionCase{"moved_aside",
                      [](EngineFixture&, sf::SceneObject& n, sf::SceneObject&) {
                        // The parent is at the origin, so this is also the world position. The box
                        // now spans x = 4 to 6, clear of the ray at x = 0.
                        n.setPosition({5, 0, 4});
                      },
                      "far"}),
    sftest::CaseName());

// Changes made after the collider joined, one after the other, each seen by the next cast.
TEST(RayCast, FollowsChangesOfScaleShapeAndCentre) {
  EngineFixture f;
  sf::SceneObject& parent = f.add("parent");
  sf::SceneObject& target = withCollider(f, "target", {0, 0, 10}, ColliderShape::sphere(0.5f));
  target.setParent(&parent);
  auto& collider = *target.get<sf::Collider>();
  f.frame();
  struct Step {
    const char* name;
    std::function<void()> change;
    float distance;
  };
  // The steps build on each other, so their order is part of the expected values; each distance
  // assumes all earlier changes are still in force.
  const Step steps[] = {
      {"as_built", [] {}, 9.5f},
      {"own_scale",
       [&] {
         // The radius doubles to 1: 10 - 1 = 9.
         target.setLocalScale({2, 2, 2});
       },
       9.0f},
      {"parent_scale",
       [&] {
         // Scales both the offset from the parent and the size: the centre goes to 15, the radius
         // to 0.5 × 2 × 1.5 = 1.5.
         parent.setLocalScale({1.5f, 1.5f, 1.5f});
       },
       13.5f},  // the target moved out to 15
      {"new_shape",
       [&] {
         // The new shape takes on the combined scale of 3 at once: its half depth is 0.25 × 3 =
         // 0.75, and 15 - 0.75 = 14.25.
         collider.setShape(ColliderShape::box({1, 1, 0.25f}));
       },
       14.25f},
      {"new_centre",
       [&] {
         // The offset is scaled too: -1 × 3 moves the centre to 12, and 12 - 0.75 = 11.25.
         collider.setCenter({0, 0, -1});
       },
       11.25f},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.change();
    const auto hit = sf::Physics::rayCast(f.scene(), {0, 0, 0}, {0, 0, 1}, 50);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, s.distance, kTol);
    // Runs after the checks, so each cast sees its change before any frame has processed it.
    f.frame();
  }
}

// A body moved into the ray's line by code between physics steps is hit there at once, the
// broadphase's bounds following it before the cast, and still after the next steps.
TEST(RayCast, HitsABodyMovedIntoItsLineBetweenSteps) {
  struct Case {
    const char* name;
    bool dynamic;
  };
  for (const Case c : {Case{"kinematic", false}, Case{"dynamic", true}}) {
    SCOPED_TRACE(c.name);
    EngineFixture f;
    withCollider(f, "far", {0, 0, 8}, ColliderShape::box({1, 1, 1}));
    // Starts at x = 6, off the ray. The dynamic one has gravity switched off, otherwise it would
    // fall out of line during the later steps.
    sf::SceneObject& mover = c.dynamic ? sftest::ball(f, "mover", {6, 0, 4}, 0.5f, false)
                                       : withCollider(f, "mover", {6, 0, 4}, ColliderShape::sphere(0.5f));
    sftest::fixedFrames(f, 3);
    mover.setPosition({0, 0, 4});
    const auto hit = sf::Physics::rayCast(f.scene(), {0, 0, 0}, {0, 0, 1}, 20);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object, &mover);
    // The sphere's front, 4 - 0.5; the far box would give 7.
    EXPECT_NEAR(hit->distance, 3.5f, kTol);
    // A step that wrote the body's old pose back would return the mover to x = 6, and the next
    // cast would find the far box.
    sftest::fixedFrames(f, 3);
    const auto later = sf::Physics::rayCast(f.scene(), {0, 0, 0}, {0, 0, 1}, 20);
    ASSERT_TRUE(later.has_value());
    EXPECT_EQ(later->object, &mover);
  }
}

// A ray that starts inside a collider does not hit that collider; it finds what lies beyond.
TEST(RayCast, StartingInsideAColliderHitsWhatLiesBeyond) {
  struct Case {
    const char* name;
    ColliderShape shape;
  };
  const Case cases[] = {
      {"sphere", ColliderShape::sphere(1)},
      {"box", ColliderShape::box({1, 1, 1})},
      {"capsule", ColliderShape::capsule(1, 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EngineFixture f;
    // The origin lies 0.2 from the centre, inside all three shapes. Their far side at z = 1.2 must
    // not be reported either.
    withCollider(f, "around", {0, 0, 0.2f}, c.shape);
    withCollider(f, "beyond", {0, 0, 6}, ColliderShape::box({1, 1, 1}));
    f.frame();
    const auto hit = sf::Physics::rayCast(f.scene(), {0, 0, 0}, {0, 0, 1}, 20);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object->name(), "beyond");
    EXPECT_NEAR(hit->distance, 5.0f, kTol);
  }
}

TEST(RayCast, MissesWithinRangeAndWithoutDirection) {
  EngineFixture f;
  withCollider(f, "target", {0, 0, 5}, ColliderShape::sphere(1));
  f.frame();
  // The sphere's front is at z = 4, so 3.9 falls short and 4.1 reaches it: the range is measured
  // to the surface, not to the centre at 5.
  EXPECT_FALSE(sf::Physics::rayCast(f.scene(), {0, 0, 0}, {0, 0, 1}, 3.9f).has_value());
  EXPECT_TRUE(sf::Physics::rayCast(f.scene(), {0, 0, 0}, {0, 0, 1}, 4.1f).has_value());
  EXPECT_FALSE(sf::Physics::rayCast(f.scene(), {0, 0, 0}, {0, 0, -1}, 20).has_value());
  // A zero direction cannot be normalised; the cast must report no hit instead of working with an
  // undefined ray.
  EXPECT_FALSE(sf::Physics::rayCast(f.scene(), {0, 0, 0}, {0, 0, 0}, 20).has_value());
}

}  // namespace
