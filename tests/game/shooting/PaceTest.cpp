// controller1's own part: the floors, the pace of the field, its start-up and its log.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ShootingRig.h"

namespace {

using shootingtest::GameFixture;
using shootingtest::Rig;
using testing::ElementsAre;

using Shared = game::controller1Shared;
using Speed = game::powermoverShared;
using Spawn = game::randomspawnShared;

// Each row runs a single frame. Speed and xp are held at 5 or more. With normalspawn off, a speed
// below xp rises by 3.5 per second; with it on, a speed above xp falls by 2 per second; otherwise
// there is no step. producet changes by 0.068 for each unit of speed stepped, the other way.
// Settling from speed 7 with xp 2.7 ends with xp at 5 and speed lower by 2 * dt.
TEST(Pace, OneFrameEasesSpeedTowardsXpAndSpawnPeriodTheOtherWay) {
  constexpr float dt = GameFixture::kDt;
  struct Case {
    const char* name;
    bool normalspawn;
    float speed;
    float xp;
    float speedAfter;
    float producetAfter;
    float xpAfter;
  };
  const Case cases[] = {
      {"rise towards xp", false, 5.0f, 9.0f, 5.0f + dt * 3.5f, 1.1f + (dt * -0.068f) * 3.5f, 9.0f},
      {"fall towards xp", true, 12.0f, 9.0f, 12.0f - 2.0f * dt, 1.1f + (dt * 0.068f) * 2.0f, 9.0f},
      {"settling but already below", true, 6.0f, 9.0f, 6.0f, 1.1f, 9.0f},
      {"rising but already above", false, 12.0f, 9.0f, 12.0f, 1.1f, 9.0f},
      {"rising and level", false, 9.0f, 9.0f, 9.0f, 1.1f, 9.0f},
      {"settling and level", true, 9.0f, 9.0f, 9.0f, 1.1f, 9.0f},
      {"speed below the floor", true, 3.0f, 5.0f, 5.0f, 1.1f, 5.0f},
      {"xp below the floor, then the fall", true, 7.0f, 2.7f, 7.0f - 2.0f * dt, 1.1f + (dt * 0.068f) * 2.0f, 5.0f},
      {"both below the floor, rising", false, 4.0f, 1.7f, 5.0f, 1.1f, 5.0f},
  };
  for (const Case& k : cases) {
    GameFixture f;
    Rig<game::controller1> r(f);
    Shared::normalspawn = k.normalspawn;
    Speed::speed = k.speed;
    Shared::xp = k.xp;
    f.frame(dt);
    // Compared exactly, so the grouping of the float products in the expected values matters:
    // regrouping them can change the last bit.
    EXPECT_EQ(Speed::speed, k.speedAfter) << k.name;
    EXPECT_EQ(Spawn::producet, k.producetAfter) << k.name;
    EXPECT_EQ(Shared::xp, k.xpAfter) << k.name;
  }
}

TEST(Pace, ARiseOvershootsByAtMostOneStepAndAFallTakesAboutOneAndAHalfSeconds) {
  GameFixture f;
  Rig<game::controller1> r(f);
  Shared::normalspawn = false;
  Shared::xp = 9.0f;
  int frames = 0;
  // The cap ends the loop if speed never reaches xp.
  while (Speed::speed < 9.0f && frames < 1000) {
    f.frame();
    ++frames;
  }
  // 4 / 3.5 is about 1.143 s; the 69th frame is the first to reach 9, hence an overshoot of less
  // than one step.
  EXPECT_EQ(frames, 69) << "4 units at 3.5 per second";
  EXPECT_GE(Speed::speed, 9.0f);
  EXPECT_LT(Speed::speed, 9.0f + GameFixture::kDt * 3.5f);
  EXPECT_NEAR(Spawn::producet, 1.1f - 0.068f * (Speed::speed - 5.0f), 1e-4f);
  const float top = Speed::speed;
  f.runFrames(10);
  EXPECT_EQ(Speed::speed, top) << "no further change once past xp";

  Speed::speed = 12.0f;
  Shared::normalspawn = true;
  const float producet = Spawn::producet;
  // From 12, one second at 2 per second gives 10, and producet gains 2 * 0.068 = 0.136. The
  // remaining unit takes 0.5 s, so another 0.6 s is enough to reach 9 and stop.
  f.runFor(1.0f);
  EXPECT_NEAR(Speed::speed, 10.0f, 1e-3f);
  EXPECT_NEAR(Spawn::producet, producet + 0.136f, 1e-4f);
  f.runFor(0.6f);
  EXPECT_LE(Speed::speed, 9.0f);
  EXPECT_GT(Speed::speed, 9.0f - GameFixture::kDt * 2.0f);
}

TEST(Pace, StartUpClearsTheScore) {
  GameFixture f;
  Shared::score = 12;
  Rig<game::controller1> r(f);
  f.frame();
  EXPECT_EQ(Shared::score, 0);
}

TEST(Pace, TheFreezeAndTheThawAreLoggedInOrder) {
  GameFixture f;
  Rig<game::controller1> r(f);
  shootingtest::breakable(f, "snowsplator", "ice own");
  f.frame();
  f.clearLog();
  r.c->OnTouch();
  EXPECT_THAT(f.logLines(), ElementsAre("freez"));
  // The freezing tap counted as 1, so these four bring brake to 5; the thaw itself waits for the
  // frame below.
  for (int i = 0; i < 4; ++i) r.c->OnTouch();
  const std::size_t shards = r.copy(0)->children().size();  // the copy that bursts
  ASSERT_GT(shards, 0u);
  f.clearLog();
  f.frame();
  std::vector<std::string> lines = {"brake=5 calling normal", "calling freezexplode", "freezexplodes played",
                                    "Fexplode called"};
  lines.insert(lines.end(), shards, "explodede by force");  // one push per shard
  EXPECT_EQ(f.logLines(), lines);
}

}  // namespace
