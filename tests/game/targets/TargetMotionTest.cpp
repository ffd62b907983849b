/*
 * Steps single target components through a GameFixture and compares positions, turns and log lines
 * with values worked out from speed and elapsed time. Each test builds its own objects, wires
 * pointers or speeds by hand, then runs frames. The numbers rest on a step of 1/60 s, so 30 frames
 * are half a second. A zero-length frame, where used, runs start-up without adding time.
 */
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TargetsSupport.h"
#include "engine/core/Random.h"
#include "game/targets/background.h"
#include "game/targets/donut_trans.h"
#include "game/targets/powermover.h"
#include "game/targets/rotate.h"
#include "game/targets/rotation.h"
#include "support/GameFixture.h"

namespace {

using sftest::GameFixture;
using testing::ElementsAre;
using testing::IsEmpty;

// True when two rotations are the same turn (either sign of the quaternion).
bool sameTurn(glm::quat a, glm::quat b) { return std::abs(glm::dot(a, b)) > 1.0f - 1e-6f; }

// The axis must have unit length, because glm::angleAxis does not normalise it.
glm::quat about(glm::vec3 axis, float degrees) { return glm::angleAxis(glm::radians(degrees), axis); }

TEST(Powermover, FallsAtTheSharedSpeedReadAnewEveryFrame) {
  GameFixture f;
  auto& target = f.add("target").at({0.0f, 10.0f, 2.0f}).with<game::powermover>();
  f.frame(0.0f);  // start-up
  // Set after start-up, so a component that kept the speed it saw then would fail. The target
  // falls 6 * 0.5 = 3 to y 7, then 2 * 0.5 = 1 to y 6.
  game::powermoverShared::speed = 6.0f;
  f.runFrames(30);
  EXPECT_NEAR(target.object().position().y, 7.0f, 1e-4f);
  game::powermoverShared::speed = 2.0f;
  f.runFrames(30);
  EXPECT_NEAR(target.object().position().y, 6.0f, 1e-4f);
  EXPECT_EQ(target.object().position().x, 0.0f);
  EXPECT_EQ(target.object().position().z, 2.0f);
}

class Lifetime : public testing::TestWithParam<float> {};

TEST_P(Lifetime, ATargetIsRemovedTenSecondsAfterItsStartUpWhateverItsSpeed) {
  GameFixture f;
  game::powermoverShared::speed = GetParam();
  // Kept as an ObjRef because the object is gone before the test ends, and resolving it then gives
  // null.
  const sf::ObjRef target = f.add("target").at({0.0f, 3.0f, 0.0f}).with<game::powermover>().object().ref();
  f.frame(0.0f);     // start-up
  f.runFrames(594);  // 9.9 s
  ASSERT_NE(f.scene().resolve(target), nullptr);
  if (GetParam() == 0.0f) {
    EXPECT_EQ(f.scene().resolve(target)->position().y, 3.0f);
  }
  f.runFrames(9);  // 10.05 s
  EXPECT_EQ(f.scene().resolve(target), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Speeds, Lifetime, testing::Values(0.0f, 5.0f));

TEST(Background, TheLayerSitsAtTheOwnPositionShiftedByOneFramesOffset) {
  GameFixture f;
  auto layer = f.add("clouds").at({50.0f, 1.0f, 1.0f});
  auto& bg = f.add("background").at({2.0f, 3.0f, 4.0f}).with<game::background>();
  bg.clouds = &layer.object();
  bg.speed = 6.0f;
  // The offset is a single frame's 6 / 60 = 0.1 and does not add up: after 20 frames x is still
  // 1.9.
  f.runFrames(20);
  EXPECT_NEAR(layer->position().x, 2.0f - 0.1f, 1e-5f);
  EXPECT_EQ(layer->position().y, 3.0f);
  EXPECT_EQ(layer->position().z, 4.0f);
  bg.object().setPosition({-1.0f, 0.0f, 0.0f});
  f.frame(0.2f);
  EXPECT_NEAR(layer->position().x, -2.2f, 1e-5f);
}

TEST(Rotate, TurnsAHundredDegreesPerSecondAboutItsLocalZ) {
  GameFixture f;
  auto& spinner = f.add("spinner").with<game::rotate>();
  // The tilt parts local z from world z, so a spin about the world axis would fail. The expected
  // product has the spin on the right, which applies it in the tilted frame: 100 * 0.5 = 50
  // degrees.
  spinner.object().setRotation(about({1, 0, 0}, 90.0f));
  f.runFrames(30);
  EXPECT_FLOAT_EQ(spinner.i, GameFixture::kDt * 100.0f);
  EXPECT_TRUE(sameTurn(spinner.object().rotation(), about({1, 0, 0}, 90.0f) * about({0, 0, 1}, 50.0f)));
}

class StartHeading : public testing::TestWithParam<std::uint64_t> {};

TEST_P(StartHeading, StartsAtADrawnHeadingAboutYThenSpinsAtItsSpeedUntilSwitchedOff) {
  GameFixture f(GameFixture::Store::Memory, GetParam());
  // A second generator with the same seed repeats the fixture's sequence, so this holds only while
  // the heading is the first value drawn.
  const float start = sf::Random(GetParam()).range(0.0f, 360.0f);  // the first draw of the run
  auto& fruit = f.add("fruit").with<game::rotation>();
  fruit.speed = 90.0f;
  f.frame(0.0f);
  EXPECT_TRUE(sameTurn(fruit.object().rotation(), about({0, 1, 0}, start)));
  f.runFrames(30);
  EXPECT_TRUE(sameTurn(fruit.object().rotation(), about({0, 1, 0}, start + 45.0f)));
  fruit.setEnabled(false);
  f.runFrames(30);
  EXPECT_TRUE(sameTurn(fruit.object().rotation(), about({0, 1, 0}, start + 45.0f)));
}

INSTANTIATE_TEST_SUITE_P(Seeds, StartHeading, testing::Values(1u, 7u, 12345u));

struct ScaleCase {
  // Becomes part of the GoogleTest name, so it must be unique and use only letters, digits and
  // underscores.
  const char* name;
  float xScale;
  bool reports;
};

class DonutScale : public testing::TestWithParam<ScaleCase> {};

TEST_P(DonutScale, ReportsEveryDonutInEveryFrameOnceTheXScaleReaches150) {
  const ScaleCase& c = GetParam();
  GameFixture f;
  auto torus = f.add("torus003");
  // Y and z stay far above 150, so only x can hold the report back.
  torus->setLocalScale({c.xScale, 500.0f, 500.0f});
  f.add("donut a").tagged("donut");
  f.add("plate").tagged("plate");
  f.add("donut b").tagged("donut");
  f.add("watcher").with<game::donut_trans>().torus003 = &torus.object();
  f.clearLog();
  f.runFrames(2);
  if (c.reports) {
    // A frame logs "trans" once, then "no color" for each donut; the plate's tag keeps it out.
    EXPECT_THAT(f.logLines(), ElementsAre("trans", "no color", "no color", "trans", "no color", "no color"));
  } else {
    EXPECT_THAT(f.logLines(), IsEmpty());
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, DonutScale,
                         testing::Values(ScaleCase{"just_below", 149.99f, false},
                                         ScaleCase{"exactly_150", 150.0f, true}, ScaleCase{"above", 400.0f, true},
                                         ScaleCase{"y_and_z_do_not_count", 1.0f, false}),
                         targettest::CaseName());

TEST(DonutTrans, NoDonutsStillLogsTrans) {
  GameFixture f;
  auto torus = f.add("torus003");
  torus->setLocalScale({150.0f, 150.0f, 150.0f});
  f.add("watcher").with<game::donut_trans>().torus003 = &torus.object();
  f.clearLog();
  f.frame();
  EXPECT_THAT(f.logLines(), ElementsAre("trans"));
}

}  // namespace
