/*
 * Runs small scenes around a trigger volume and checks who is told of a contact, in which step and
 * how often. The components on both sides append to one shared journal, so a single comparison
 * covers the order of the calls as well as missing or repeated ones. ContactRecorder entries read
 * "receiver>other@step". The fixture has already run frame 1 when a test body starts, so the first
 * 0.02 frame of a test is step 2. Several tests first run a frame with the objects apart and only
 * then move them, which makes the overlap begin in a known step.
 */
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using sf::ColliderShape;
using sftest::ContactRecorder;
using sftest::EngineFixture;
using sftest::withCollider;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(TriggerContact, AFallingBodyFiresOnceOnBothSidesInTheStepTheOverlapBegins) {
  EngineFixture f;
  std::vector<std::string> journal;
  // The zone's half height is 0.25, so its top lies at y = 0.25. The last argument makes the
  // collider a trigger.
  sf::SceneObject& zone = withCollider(f, "zone", {0, 0, 0}, ColliderShape::box({1, 0.25f, 1}), true);
  zone.add<ContactRecorder>(journal);
  sf::SceneObject& ball = sftest::ball(f, "ball", {0, 1.5f, 0}, 0.25f);
  ball.add<ContactRecorder>(journal);

  // One fixed step per frame; note the gap between the ball and the zone's top after each.
  std::vector<float> gapAfterFrame(2, 1.0f);  // frame 1 was the fixture's
  // The vector starts with two placeholders, for indices 0 and 1, so the push in frame n lands at
  // index n and a step number from the journal can be used directly as an index.
  for (int i = 0; i < 60; ++i) {
    f.frame(0.02f);
    // Subtracts the ball's radius and the zone's half height from the ball's centre. At the start
    // that is 1.5 - 0.25 - 0.25 = 1.0, the value of the placeholders.
    gapAfterFrame.push_back(ball.position().y - 0.25f - 0.25f);
  }
  // Two entries over 60 frames means one per side: neither the steps spent inside the zone nor
  // leaving it may add more.
  ASSERT_EQ(journal.size(), 2u) << testing::PrintToString(journal);
  // The step is read from the first entry rather than fixed in the test, so the test doesn't
  // depend on the exact fall time. Both entries must then carry this same step.
  const std::size_t at = std::stoul(journal[0].substr(journal[0].find('@') + 1));
  const std::string suffix = "@" + std::to_string(at);
  EXPECT_THAT(journal, ElementsAre("ball>zone" + suffix, "zone>ball" + suffix));
  // It fired in the first step that ended overlapping; the ball then fell through.
  ASSERT_GE(at, 3u);
  // With a step of at least 3, both this index and the one before it hold measured gaps, not
  // placeholders. The sign change between them pins the contact to the step in which the overlap
  // began.
  EXPECT_LE(gapAfterFrame[at], 0.0f);
  EXPECT_GT(gapAfterFrame[at - 1], 0.0f);
  // A ball held up by the zone would rest near y = 0.5, so a height below -1 shows that the
  // trigger doesn't block it.
  EXPECT_LT(ball.position().y, -1.0f);
}

// The ball is a kinematic sphere moved by its transform between frames.
struct ReentryCase {
  const char* name;
  // Ends the overlap, either by moving the ball or by taking it out of the simulation where it
  // stands.
  std::function<void(sf::SceneObject& ball)> leave;
  // Must undo what leave did, so that the next frame starts a new overlap.
  std::function<void(sf::SceneObject& ball)> comeBack;
};

class Reentry : public testing::TestWithParam<ReentryCase> {};

// Frames are counted by hand here: 2 apart, 3 entering, 4 still inside, 5 and 6 away, 7 back
// again. The step numbers expected in the journal follow from that count, so adding or removing a
// frame shifts them.
TEST_P(Reentry, LeavingAndEnteringAgainFiresAgain) {
  const ReentryCase& c = GetParam();
  EngineFixture f;
  std::vector<std::string> journal;
  // The radii 1 and 0.25 overlap while the centres are less than 1.25 apart: 5 and 3 are outside,
  // 0.5 and 0.2 inside.
  withCollider(f, "zone", {0, 0, 0}, ColliderShape::sphere(1), true).add<ContactRecorder>(journal);
  sf::SceneObject& ball = withCollider(f, "ball", {5, 0, 0}, ColliderShape::sphere(0.25f));
  ball.add<ContactRecorder>(journal);
  f.frame(0.02f);

  ball.setPosition({0.5f, 0, 0});
  f.frame(0.02f);
  EXPECT_THAT(journal, ElementsAre("ball>zone@3", "zone>ball@3"));
  // Moving within the zone continues the same overlap, so the journal must stay at two entries.
  ball.setPosition({0.2f, 0, 0});  // still inside
  f.frame(0.02f);
  EXPECT_EQ(journal.size(), 2u);

  // Leaving is silent. Two frames pass so that a late or repeated report while the ball is away
  // would show up.
  c.leave(ball);
  f.frame(0.02f);
  f.frame(0.02f);
  EXPECT_EQ(journal.size(), 2u);
  c.comeBack(ball);
  f.frame(0.02f);
  EXPECT_THAT(journal, ElementsAre("ball>zone@3", "zone>ball@3", "ball>zone@7", "zone>ball@7"));
}

// Only the first way moves the ball. In the other two it stays at x = 0.2, inside the zone, so a
// second report proves that switching off the collider or the object ends the overlap and
// switching it on begins a new one.
INSTANTIATE_TEST_SUITE_P(Ways, Reentry,
                         testing::Values(ReentryCase{"moved_out",
                                                     [](sf::SceneObject& b) {
                                                       b.setPosition({3, 0, 0});
                                                     },
                                                     [](sf::SceneObject& b) {
                                                       b.setPosition({0.5f, 0, 0});
                                                     }},
                                         ReentryCase{
                                             "collider_switched_off",
                                             [](sf::SceneObject& b) { b.get<sf::Collider>()->setEnabled(false); },
                                             [](sf::SceneObject& b) { b.get<sf::Collider>()->setEnabled(true); }},
                                         ReentryCase{"object_deactivated", [](sf::SceneObject& b) { b.deactivate(); },
                                                     [](sf::SceneObject& b) { b.activate(); }}),
                         sftest::CaseName());

// A resting body (gravity off) next to a trigger: contact only where the real shapes overlap.
struct ShapeCase {
  const char* name;
  // Shape of the zone, which stands at the origin and is always a trigger.
  ColliderShape trigger;
  glm::quat triggerRotation;
  ColliderShape other;
  glm::vec3 otherPosition;
  // True makes the second collider a trigger as well, a pairing that must stay silent even when
  // the shapes overlap.
  bool otherIsTrigger;
  bool contact;
};

class RealShapes : public testing::TestWithParam<ShapeCase> {};

TEST_P(RealShapes, OnlyARealOverlapFires) {
  const ShapeCase& c = GetParam();
  EngineFixture f;
  std::vector<std::string> journal;
  withCollider(f, "zone", {0, 0, 0}, c.trigger, true, c.triggerRotation).add<ContactRecorder>(journal);
  sf::SceneObject& other = withCollider(f, "other", c.otherPosition, c.other, c.otherIsTrigger);
  // Without gravity the body stays at the listed position for all five frames, so the result
  // depends on the geometry alone.
  other.add<sf::RigidBody>().setUseGravity(false);
  other.add<ContactRecorder>(journal);
  sftest::fixedFrames(f, 5);
  if (c.contact) {
    // The shapes overlap from the start, so the report comes in step 2, the first after the
    // fixture's own frame. The exact match also rules out repeats in the four frames that follow.
    EXPECT_THAT(journal, ElementsAre("other>zone@2", "zone>other@2"));
  } else {
    EXPECT_THAT(journal, IsEmpty());
  }
}

// The constructor takes w first, so this is the identity rotation.
const glm::quat kNone{1, 0, 0, 0};
// Turned this way, the box of half size 1 covers |x| + |y| <= 1.414. A sphere centre at (1.2, 1.2)
// is (2.4 - 1.414) / 1.414 = 0.70 from the face, beyond its radius of 0.3; at (0.8, 0.8) the
// distance is 0.13, so it overlaps.
const glm::quat kDiamond = sftest::degreesAbout({0, 0, 1}, 45);
// The misses are chosen so that bounding boxes overlap while the shapes don't. At the box corner,
// 1.35 leaves 0.35 * 1.732 = 0.61 to a sphere of radius 0.5, while 1.2 leaves 0.35 and touches.
// For the two spheres the centres are 1.27 apart against radii adding up to 1.2. The capsule miss
// relies on 2 being its full height: the cap's centre is at y = 0.5, which is 0.78 from the
// sphere's centre against radii of 0.7. The box inside a box covers full containment, where no
// surfaces cross.
INSTANTIATE_TEST_SUITE_P(Cases, RealShapes,
                         testing::Values(
                             // A box of half size 1 turned 45° about Z is a diamond reaching 1.414 along X and Y;
                             // its bounding box corner at (1.414, 1.414) is empty space.
                             ShapeCase{"turned_box_bounds_corner",
                                       ColliderShape::box({1, 1, 1}),
                                       kDiamond,
                                       ColliderShape::sphere(0.3f),
                                       {1.2f, 1.2f, 0},
                                       false,
                                       false},
                             ShapeCase{"turned_box_edge",
                                       ColliderShape::box({1, 1, 1}),
                                       kDiamond,
                                       ColliderShape::sphere(0.3f),
                                       {0.8f, 0.8f, 0},
                                       false,
                                       true},
                             ShapeCase{"box_corner_gap",
                                       ColliderShape::box({1, 1, 1}),
                                       kNone,
                                       ColliderShape::sphere(0.5f),
                                       {1.35f, 1.35f, 1.35f},
                                       false,
                                       false},
                             // Within Bullet's contact threshold of the face but apart: no contact yet.
                             ShapeCase{"face_near_miss",
                                       ColliderShape::box({1, 1, 1}),
                                       kNone,
                                       ColliderShape::sphere(0.5f),
                                       {1.51f, 0, 0},
                                       false,
                                       false},
                             ShapeCase{"box_corner_overlap",
                                       ColliderShape::box({1, 1, 1}),
                                       kNone,
                                       ColliderShape::sphere(0.5f),
                                       {1.2f, 1.2f, 1.2f},
                                       false,
                                       true},
                             ShapeCase{"sphere_bounds_corner",
                                       ColliderShape::sphere(1),
                                       kNone,
                                       ColliderShape::sphere(0.2f),
                                       {0.9f, 0.9f, 0},
                                       false,
                                       false},
                             ShapeCase{"capsule_beside_cap",
                                       ColliderShape::capsule(0.5f, 2),
                                       kNone,
                                       ColliderShape::sphere(0.2f),
                                       {0.6f, 1.0f, 0},
                                       false,
                                       false},
                             ShapeCase{"capsule_side",
                                       ColliderShape::capsule(0.5f, 2),
                                       kNone,
                                       ColliderShape::box({0.2f, 0.2f, 0.2f}),
                                       {0.6f, 0, 0},
                                       false,
                                       true},
                             ShapeCase{"box_inside_box",
                                       ColliderShape::box({1, 1, 1}),
                                       kDiamond,
                                       ColliderShape::box({0.2f, 0.2f, 0.2f}),
                                       {0, 0, 0},
                                       false,
                                       true},
                             // Two triggers never contact each other.
                             ShapeCase{"trigger_on_trigger",
                                       ColliderShape::box({1, 1, 1}),
                                       kNone,
                                       ColliderShape::sphere(0.5f),
                                       {0.5f, 0, 0},
                                       true,
                                       false}),
                         sftest::CaseName());

// Whatever takes no part when the overlap begins gets no contact, nor does its partner.
struct AbsentCase {
  const char* name;
  // Runs after the ball has been moved into the zone but before the next step, so the overlap
  // never begins with the ball taking part.
  std::function<void(EngineFixture&, sf::SceneObject& ball)> apply;
};

class Absent : public testing::TestWithParam<AbsentCase> {};

TEST_P(Absent, TakesPartInNothing) {
  const AbsentCase& c = GetParam();
  EngineFixture f;
  std::vector<std::string> journal;
  withCollider(f, "zone", {0, 0, 0}, ColliderShape::box({1, 1, 1}), true).add<ContactRecorder>(journal);
  sf::SceneObject& ball = withCollider(f, "ball", {5, 0, 0}, ColliderShape::sphere(0.25f));
  ball.add<ContactRecorder>(journal);
  f.frame(0.02f);

  // The position alone would give a contact in the next frame. Only the change made by apply
  // prevents it, including a removal that has been requested but not yet carried out.
  ball.setPosition({0, 0, 0});
  c.apply(f, ball);
  f.frame(0.02f);
  // A second frame catches a contact that is merely delayed by one step.
  f.frame(0.02f);
  EXPECT_THAT(journal, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Absent,
    testing::Values(AbsentCase{"removal_requested", [](EngineFixture& f, sf::SceneObject& b) { f.scene().destroy(b); }},
                    AbsentCase{"deactivated", [](EngineFixture&, sf::SceneObject& b) { b.deactivate(); }},
                    AbsentCase{"collider_switched_off",
                               [](EngineFixture&, sf::SceneObject& b) { b.get<sf::Collider>()->setEnabled(false); }}),
    sftest::CaseName());

// Removes an object when its trigger is entered.
class RemoveOnContact : public sf::Component {
 public:
  RemoveOnContact(std::vector<std::string>& journal, bool removeSelf) : journal_(journal), removeSelf_(removeSelf) {}
  void triggerContact(sf::SceneObject& other) override {
    journal_.push_back(object().name() + ">" + other.name());
    // The request is made from inside the contact callback, while contacts of the same step may
    // still be waiting to be delivered.
    scene().destroy(removeSelf_ ? object() : other);
  }

 private:
  std::vector<std::string>& journal_;
  bool removeSelf_;
};

TEST(TriggerContact, ARemovalAskedByAContactDropsTheLaterContactsOfThatObject) {
  EngineFixture f;
  std::vector<std::string> journal;
  withCollider(f, "zone", {0, 0, 0}, ColliderShape::box({1, 1, 1}), true).add<RemoveOnContact>(journal, true);
  // Both balls are moved into the zone before the same step, so two contacts with the zone are due
  // at once and the first one decides the fate of the second.
  sf::SceneObject& first = withCollider(f, "first", {5, 0, 0}, ColliderShape::sphere(0.25f));
  first.add<ContactRecorder>(journal);
  sf::SceneObject& second = withCollider(f, "second", {-5, 0, 0}, ColliderShape::sphere(0.25f));
  second.add<ContactRecorder>(journal);
  f.frame(0.02f);

  first.setPosition({0.5f, 0, 0});
  second.setPosition({-0.5f, 0, 0});
  f.frame(0.02f);
  // The contact with "first" is still told to both sides. By then the zone has asked for its own
  // removal, so "second" hears nothing, although it overlaps too.
  EXPECT_THAT(journal, ElementsAre("first>zone@3", "zone>first"));
  EXPECT_EQ(f.scene().find("zone"), nullptr);
  f.step(0.1f);
  EXPECT_EQ(journal.size(), 2u);
}

TEST(TriggerContact, AnObjectRemovedInTheFrameOfItsContactLeavesNothingBehind) {
  EngineFixture f;
  std::vector<std::string> journal;
  // False makes the zone remove whatever enters it, while the zone itself stays.
  withCollider(f, "zone", {0, 0, 0}, ColliderShape::box({1, 1, 1}), true).add<RemoveOnContact>(journal, false);
  // Several balls fall in over a few steps; each is removed at the end of its frame.
  for (int i = 0; i < 4; ++i) {
    // Each ball starts 0.3 further along x and 0.3 higher than the one before. Neighbouring
    // centres are therefore 0.42 apart, more than the two radii of 0.2, so the balls don't touch,
    // and the lower ones reach the zone's top at y = 1 first.
    sf::SceneObject& b = sftest::ball(f, "ball" + std::to_string(i),
                                      {0.3f * static_cast<float>(i), 1.4f + 0.3f * static_cast<float>(i), 0}, 0.2f);
    b.get<sf::RigidBody>()->setVelocity({0, -3, 0});
  }
  // Several fixed steps per frame: a removed ball is still in the scene for the rest of it.
  for (int i = 0; i < 20; ++i) f.frame(0.1f);
  // One entry per ball shows that the steps left in a ball's last frame don't report it again.
  EXPECT_THAT(journal, ElementsAre("zone>ball0", "zone>ball1", "zone>ball2", "zone>ball3"));
  EXPECT_EQ(f.scene().objectCount(), 1u);
  // The zone's collider is the only one left, so the physics world has let go of the removed balls
  // as well as the scene.
  EXPECT_EQ(f.scene().system<sf::PhysicsWorld>().colliderCount(), 1u);
}

}  // namespace
