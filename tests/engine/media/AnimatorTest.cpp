/*
 * Pins down how an Animator picks a state, advances its clip and writes the result to the object.
 * Most tests build short clips whose pose is simple arithmetic on time, step the engine by known
 * amounts and compare the local transform. Others cover how a clip combines with the object's rest
 * placement, and how colour and opacity reach a component through AnimatedColor. A state has to be
 * added before it is played, and the first one added serves as the default.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/AnimatedColor.h"
#include "engine/media/Animator.h"
#include "support/EngineFixture.h"

using sf::AnimationClip;
using sf::Animator;
using sf::PlayMode;
using sftest::EngineFixture;

namespace {

constexpr float kTol = 1e-4f;

/// Position x runs 0 -> `to` over `seconds`.
std::shared_ptr<const AnimationClip> slideX(float to, float seconds) {
  // Two keys with linear interpolation give x = to * time / seconds, so slideX(10, 1) stands at 3
  // after 0.3 s. The tests read elapsed clip time off x in this way.
  auto clip = std::make_shared<AnimationClip>();
  clip->position.keys = {{0.0f, {0, 0, 0}}, {seconds, {to, 0, 0}}};
  return clip;
}

// An object with four states, already past start-up. Members are initialised in the order they are
// declared, so obj must stay ahead of anim, which is added to it. Idle is added first, which makes
// it the default, and it has no tracks. The object rests at the origin, so x() equals the clip's
// own offset.
struct AnimatorFixture : EngineFixture {
  sf::SceneObject& obj = add("barrel");
  Animator& anim = obj.add<Animator>();

  AnimatorFixture() {
    anim.addState("idle", std::make_shared<const AnimationClip>());
    anim.addState("slide", slideX(10.0f, 1.0f));
    anim.addState("other", slideX(-10.0f, 1.0f));
    anim.addState("kick", slideX(4.0f, 0.5f), PlayMode::Once);
    frame();  // start-up: the idle state
  }
  float x() const { return obj.localPosition().x; }
};

TEST(Animator, ReplayingThePlayingStateDoesNotRestartIt) {
  AnimatorFixture f;
  f.anim.play("slide");
  f.step(0.3f);
  EXPECT_NEAR(f.x(), 3.0f, kTol);
  f.anim.play("slide");
  // The second play leaves the time at 0.3 rather than setting it to 0, yet playedStates() still
  // records the request.
  EXPECT_NEAR(f.anim.stateTime(), 0.3f, kTol);
  f.step(0.3f);
  EXPECT_NEAR(f.x(), 6.0f, kTol) << "the clip went on from where it was";
  EXPECT_EQ(f.anim.playedStates(), (std::vector<std::string>{"slide", "slide"}));
}

TEST(Animator, PlayingAnotherStateStartsItFromTheBeginning) {
  AnimatorFixture f;
  f.anim.play("slide");
  f.step(0.5f);
  f.anim.play("other");
  EXPECT_EQ(f.anim.currentState(), "other");
  // No frame runs between play() and this check, so the first key must be written by play()
  // itself. Otherwise x would still be 5 from the slide.
  EXPECT_NEAR(f.x(), 0.0f, kTol) << "the new state shows its first key at once";
  f.step(0.2f);
  EXPECT_NEAR(f.x(), -2.0f, kTol);
  f.anim.play("slide");
  f.step(0.1f);
  EXPECT_NEAR(f.x(), 1.0f, kTol) << "back to the first state: it starts over too";
  EXPECT_EQ(f.anim.playedStates(), (std::vector<std::string>{"slide", "other", "slide"}));
}

TEST(Animator, OneShotReturnsToTheDefaultStateAtItsEnd) {
  AnimatorFixture f;
  f.anim.play("kick");
  f.step(0.45f);
  EXPECT_EQ(f.anim.currentState(), "kick");
  EXPECT_TRUE(f.anim.isPlaying("kick"));
  // Kick covers 4 in 0.5 s, which is 8 per second, and 0.45 s of it gives 3.6.
  EXPECT_NEAR(f.x(), 3.6f, kTol);
  // Brings the total to 0.55 s, past the clip's end at 0.5 s.
  f.step(0.1f);
  EXPECT_EQ(f.anim.currentState(), "idle");
  EXPECT_NEAR(f.x(), 0.0f, kTol) << "the default state's pose replaces the one-shot's";
  f.anim.play("kick");
  EXPECT_EQ(f.anim.currentState(), "kick") << "a finished one-shot can be played again";
}

TEST(Animator, LoopingStateWrapsAround) {
  AnimatorFixture f;
  f.anim.play("slide");
  f.step(1.25f);
  EXPECT_EQ(f.anim.currentState(), "slide");
  // 1.25 s into a 1 s clip wraps to 0.25 s, hence 2.5 and not the end value of 10.
  EXPECT_NEAR(f.x(), 2.5f, 1e-3f);
}

// A negative speed is expected to act like zero: x stays 0, where running backwards would give
// -2.5 or wrap round to 7.5. The one-shot part shows that speed also brings the end forward: 0.2 s
// at speed 2 is 0.4 s of clip, still running, and 0.3 s is 0.6 s, past the end at 0.5 s.
TEST(Animator, SpeedScalesTheTimeToReachAKey) {
  struct Case {
    const char* name;
    float speed;
    float x;  // after 0.25 s of a 0 -> 10 over 1 s clip
  };
  const Case cases[] = {
      {"normal", 1.0f, 2.5f}, {"double", 2.0f, 5.0f}, {"frozen", 0.0f, 0.0f}, {"negative", -1.0f, 0.0f}};
  for (const Case& c : cases) {
    AnimatorFixture f;
    f.anim.speed = c.speed;
    f.anim.play("slide");
    f.step(0.25f);
    EXPECT_NEAR(f.x(), c.x, kTol) << c.name;
  }
  AnimatorFixture f;
  f.anim.speed = 2.0f;
  f.anim.play("kick");
  f.step(0.2f);
  EXPECT_EQ(f.anim.currentState(), "kick");
  f.step(0.1f);
  EXPECT_EQ(f.anim.currentState(), "idle") << "a 0.5 s one-shot at speed 2 is over after 0.25 s";
}

// Position offsets add, rotations multiply after the rest rotation, and scales multiply per axis.
// The parent at x = 100 shows that all of this happens in local space, since no 100 turns up in
// the results.
TEST(Animator, OffsetsAddToTheRestPlacement) {
  EngineFixture f;
  auto& parent = f.add("field");
  parent.setLocalPosition({100, 0, 0});
  auto& obj = f.add("gun", &parent);
  const glm::quat restRot = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
  obj.setLocalPosition({1, 2, 3});
  obj.setLocalRotation(restRot);
  obj.setLocalScale({2, 2, 2});
  auto clip = std::make_shared<AnimationClip>();
  // Both keys hold the same value in each track, so the expected pose does not depend on the
  // clip's time.
  clip->position.keys = {{0.0f, {0, 1, 0}}, {1.0f, {0, 1, 0}}};
  clip->rotation.keys = {{0.0f, {0, 0, 90}}, {1.0f, {0, 0, 90}}};
  clip->scale.keys = {{0.0f, {1.5f, 0.5f, 1}}, {1.0f, {1.5f, 0.5f, 1}}};
  auto& anim = obj.add<Animator>();
  anim.addState("pose", clip);
  f.frame();

  // (1, 2, 3) plus (0, 1, 0). The rest rotation of 90 degrees does not turn the offset; if it did,
  // the result would be (0, 2, 3).
  EXPECT_NEAR(glm::distance(obj.localPosition(), glm::vec3(1, 3, 3)), 0.0f, kTol);
  const glm::quat expected = restRot * glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
  // A quaternion and its negative describe the same rotation, so the absolute value of the dot
  // product is compared with 1.
  EXPECT_NEAR(std::abs(glm::dot(obj.localRotation(), expected)), 1.0f, kTol);
  EXPECT_NEAR(glm::distance(obj.localScale(), glm::vec3(3, 1, 2)), 0.0f, kTol);

  // Game code moves and rescales the object: its change survives the animator's next write.
  obj.translate({0, -5, 0});
  obj.setLocalScale(obj.localScale() * 2.0f);
  f.frame();
  // The move of -5 goes into the rest position, now (1, -3, 3), and the clip's offset of 1 is
  // added once more. Likewise the rest scale becomes 4, and 4 * (1.5, 0.5, 1) gives (6, 2, 4).
  EXPECT_NEAR(glm::distance(obj.localPosition(), glm::vec3(1, -2, 3)), 0.0f, kTol);
  EXPECT_NEAR(glm::distance(obj.localScale(), glm::vec3(6, 2, 4)), 0.0f, kTol);

  // Without the animator the object stands at its (moved) rest placement.
  anim.setEnabled(false);
  // Disabling takes the clip's offset away at once, without another frame, and keeps what the game
  // changed.
  EXPECT_NEAR(glm::distance(obj.localPosition(), glm::vec3(1, -3, 3)), 0.0f, kTol);
  EXPECT_NEAR(std::abs(glm::dot(obj.localRotation(), restRot)), 1.0f, kTol);
  EXPECT_NEAR(glm::distance(obj.localScale(), glm::vec3(4, 4, 4)), 0.0f, kTol);
}

// An animator that wrote a rest position back on each frame would undo these moves. Ten moves of
// -0.5 must add up to -5.
TEST(Animator, NoTransformTracksLeaveTheTransformToTheGame) {
  AnimatorFixture f;  // idle has no tracks
  for (int i = 0; i < 10; ++i) {
    f.obj.translate({0, -0.5f, 0});
    f.frame();
  }
  EXPECT_FLOAT_EQ(f.obj.localPosition().y, -5.0f);
}

TEST(Animator, StepTracksHoldEachKey) {
  EngineFixture f;
  auto& obj = f.add("o");
  auto clip = std::make_shared<AnimationClip>();
  clip->position.interpolation = sf::Interpolation::Step;
  clip->position.keys = {{0.0f, {0, 0, 0}}, {0.5f, {1, 0, 0}}, {1.0f, {2, 0, 0}}};
  auto& anim = obj.add<Animator>();
  anim.addState("s", clip, PlayMode::Once);
  // No play() is needed, since the only state is the default and begins at start-up. The checks
  // fall at 0.4, 0.6 and 1.2 s: before the second key, just after it, and beyond the last one.
  f.step(0.4f);
  EXPECT_FLOAT_EQ(obj.localPosition().x, 0.0f);
  f.step(0.2f);
  EXPECT_FLOAT_EQ(obj.localPosition().x, 1.0f);
  f.step(0.6f);
  EXPECT_FLOAT_EQ(obj.localPosition().x, 2.0f) << "a one-shot default state holds its end pose";
  EXPECT_FALSE(anim.isPlaying("s"));
}

// Keeps the latest colour and opacity the animator hands over. Both start at 0, so the halfway
// values expected by the test cannot come from the initial state.
struct ColorSink : sf::Component, sf::AnimatedColor {
  glm::vec3 rgb{0.0f};
  float alpha = 0.0f;
  void setAnimatedColor(glm::vec3 c) override { rgb = c; }
  void setAnimatedOpacity(float a) override { alpha = a; }
};

TEST(Animator, ColourAndOpacityTracksReachTheElement) {
  EngineFixture f;
  auto& obj = f.add("compliment");
  auto& sink = obj.add<ColorSink>();
  auto clip = std::make_shared<AnimationClip>();
  clip->color.keys = {{0.0f, {1, 0, 0}}, {1.0f, {0, 0, 1}}};
  clip->opacity.keys = {{0.0f, 1.0f}, {1.0f, 0.0f}};
  auto& anim = obj.add<Animator>();
  anim.addState("fade", clip, PlayMode::Once);
  f.step(0.5f);
  EXPECT_NEAR(glm::distance(sink.rgb, glm::vec3(0.5f, 0, 0.5f)), 0.0f, 1e-3f);
  EXPECT_NEAR(sink.alpha, 0.5f, 1e-3f);
}

// The request made before the first frame must outlive start-up, which would otherwise enter idle.
// The unknown name is recorded and logged once, but does not displace slide as the state to start.
TEST(Animator, PlayBeforeStartUpIsKeptAndUnknownStatesAreLogged) {
  EngineFixture f;
  sf::LogCapture logs(f.engine.log());
  auto& obj = f.add("o");
  auto& anim = obj.add<Animator>();
  anim.addState("idle", std::make_shared<const AnimationClip>());
  anim.addState("slide", slideX(10.0f, 1.0f));
  anim.play("slide");
  anim.play("nope");
  f.frame();
  EXPECT_EQ(anim.currentState(), "slide");
  EXPECT_EQ(anim.playedStates(), (std::vector<std::string>{"slide", "nope"}));
  EXPECT_EQ(logs.countContaining("nope"), 1);
}

}  // namespace
