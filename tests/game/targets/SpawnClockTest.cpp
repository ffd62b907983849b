/*
 * Checks the clock that drives two barrels: at each tick it plays the pop, has one barrel's
 * spawner make a copy and plays "barrelin" on that barrel. The special level selects the
 * raining-money spawner on the barrel, other levels the main one. Barrels builds the whole set-up
 * without running a frame, so level, spacialvar and producet can be set first and the test's own
 * first frame is the start-up frame. Ticks are detected from outside, as frames in which the
 * silent audio device records another play.
 */
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TargetsSupport.h"
#include "engine/media/AnimationClip.h"
#include "engine/media/Animator.h"
#include "engine/media/AudioSource.h"
#include "game/targets/Rainingmoney.h"
#include "game/targets/creater2.h"
#include "game/targets/randomspawn.h"
#include "support/GameFixture.h"

namespace {

using sftest::GameFixture;
using testing::ElementsAre;

// Two barrels, each with a main and a raining-money spawner, and the clock that drives them.
struct Barrels {
  // The spawners hold pointers to these two templates, so Barrels must stay alive while frames
  // run. It also lets a test change a template after construction and have the next copies follow.
  sf::Template fruit = GameFixture::templ("fruit");
  sf::Template coin = GameFixture::templ("coin");
  game::randomspawn* clock = nullptr;
  sf::SceneObject* spawner[2] = {nullptr, nullptr};
  sf::Animator* barrel[2] = {nullptr, nullptr};

  explicit Barrels(GameFixture& f) {
    game::creater2Shared::difficulty = 1;
    game::creater2Shared::enemy = 1;
    game::creater2Shared::enemyIntervalmin = 25;
    game::creater2Shared::enemyIntervalmax = 30;
    f.build([&] {
      auto panel = f.add("gameplay");
      auto clockObj = f.add("randomspawner");
      for (int k = 0; k < 2; ++k) {
        auto s = f.add("spawner" + std::to_string(k + 1));
        auto& main = s.with<game::creater2>();
        main.my_Objects = {&fruit};
        // Enemy and extra share the fruit's template, so copies from the main spawner are named
        // "fruit" whatever its schedule picks, and those from the other spawner "coin".
        main.enemy_Objects = {&fruit};
        main.extra_Objects = {&fruit};
        main.gameplaycanvas = &panel.object();
        auto& raining = s.with<game::Rainingmoney>();
        raining.my_Objects = {&coin};
        raining.enemy_Objects = {&coin};
        raining.gameplaycanvas = &panel.object();
        spawner[k] = &s.object();
        auto& anim = f.add("barrel" + std::to_string(k + 1)).with<sf::Animator>();
        anim.addState("idle", std::make_shared<sf::AnimationClip>());
        anim.addState("barrelin", std::make_shared<sf::AnimationClip>());
        barrel[k] = &anim;
      }
      clock = &clockObj.with<game::randomspawn>();
      clock->spawner1 = spawner[0];
      clock->spawner2 = spawner[1];
      clock->barrel1 = barrel[0];
      clock->barrel2 = barrel[1];
      clock->pop = &f.add("pop").with<sf::AudioSource>(GameFixture::sound("pop"));
    });
  }
  // Counts copies from both spawner components, as they sit on the same object and add their
  // copies as its children.
  [[nodiscard]] std::size_t copies(int k) const { return spawner[k]->children().size(); }
};

// Counts plays of any sound. The pop is the only audio source in Barrels, so here a play stands
// for a tick. With another kind of device the count stays 0.
std::size_t pops(GameFixture& f) {
  const auto* device = dynamic_cast<const sf::SilentAudioDevice*>(f.engine.services().find<sf::AudioDevice>());
  return device != nullptr ? device->plays().size() : 0;
}

// Frames (1 = the start-up frame) in which the clock ticked.
std::vector<int> tickFrames(GameFixture& f, int frames, float dt) {
  std::vector<int> ticks;
  for (int i = 1; i <= frames; ++i) {
    const std::size_t before = pops(f);
    f.frame(dt);
    if (pops(f) != before) ticks.push_back(i);
  }
  return ticks;
}

struct PeriodCase {
  const char* name;
  float producet;
  float dt;
  int gap;  // floor(P / dt) + 1, at least 1
};

class ClockPeriod : public testing::TestWithParam<PeriodCase> {};

// Checks the distance between ticks and not just their number, so a rounding error that builds up
// over several waits would show.
TEST_P(ClockPeriod, TicksComeFloorOfPeriodOverDtPlusOneFramesApart) {
  const PeriodCase& c = GetParam();
  GameFixture f;
  game::GameManagerShared::level = 1;
  game::GameManagerShared::spacialvar = 3;
  game::randomspawnShared::producet = c.producet;
  Barrels barrels(f);
  // Ten waits and a few frames more: with a gap of 31 that is 315 frames, with ticks expected at
  // 32, 63 and so on up to 311.
  const std::vector<int> ticks = tickFrames(f, 10 * c.gap + 5, c.dt);
  ASSERT_GE(ticks.size(), 5u);
  for (std::size_t k = 1; k < ticks.size(); ++k) EXPECT_EQ(ticks[k] - ticks[k - 1], c.gap) << "tick " << k;
  if (c.producet >= 0.0f) {
    EXPECT_EQ(ticks[0] - 1, c.gap) << "the first tick counts from the start-up frame";
  }
}

INSTANTIATE_TEST_SUITE_P(Periods, ClockPeriod,
                         testing::Values(PeriodCase{"p051", 0.51f, 1.0f / 60.0f, 31},
                                         PeriodCase{"p026", 0.26f, 1.0f / 60.0f, 16},
                                         PeriodCase{"p011", 0.11f, 1.0f / 60.0f, 7},
                                         PeriodCase{"p035_dt01", 0.35f, 0.1f, 4},
                                         PeriodCase{"zero_every_frame", 0.0f, 1.0f / 60.0f, 1},
                                         PeriodCase{"negative_every_frame", -1.0f, 1.0f / 60.0f, 1}),
                         targettest::CaseName());

TEST(SpawnClock, NoTargetAtStartUpAndThePeriodIsReadAtEachTick) {
  GameFixture f;
  game::GameManagerShared::level = 1;
  game::GameManagerShared::spacialvar = 3;
  game::randomspawnShared::producet = 0.51f;
  Barrels barrels(f);
  // Running the start-up frame separately makes the counts below begin with the first real step of
  // the wait, so the first tick is number 31 and not 32.
  f.frame();
  EXPECT_EQ(pops(f), 0u);
  EXPECT_EQ(barrels.copies(0) + barrels.copies(1), 0u);
  const std::vector<int> first = tickFrames(f, 31, GameFixture::kDt);
  ASSERT_THAT(first, ElementsAre(31));        // 31 frame steps after the start-up frame's
  game::randomspawnShared::producet = 0.11f;  // taken at the next tick, not the current wait
  // The wait under way was loaded with 0.51 s at the last tick, so it still takes 31 frames. The
  // one after it uses 0.11 s, which is 6.6 steps and so 7.
  const std::vector<int> next = tickFrames(f, 40, GameFixture::kDt);
  ASSERT_GE(next.size(), 2u);
  EXPECT_EQ(next[0], 31);
  EXPECT_EQ(next[1] - next[0], 7);
}

TEST(SpawnClock, EachTickPopsThenSpawnsFromOneBarrelThenPlaysBarrelinOnIt) {
  GameFixture f;
  game::GameManagerShared::level = 2;
  game::GameManagerShared::spacialvar = 3;
  // A period of 0 ticks in every frame after start-up, so 60 frames give 59 ticks.
  game::randomspawnShared::producet = 0.0f;
  Barrels barrels(f);
  // What had happened when each copy was made.
  struct Seen {
    std::size_t pops;
    std::size_t barrelStates;
  };
  std::vector<Seen> seen;
  // The build hook runs while a copy is being made, between pop and animation, so it can record
  // which of the two has already happened. The copy's parent tells which barrel it belongs to.
  barrels.fruit.build = [&](sf::SceneObject& copy) {
    const int k = copy.parent() == barrels.spawner[0] ? 0 : 1;
    seen.push_back({pops(f), barrels.barrel[k]->playedStates().size()});
  };
  for (int i = 0; i < 60; ++i) {
    const std::size_t popsBefore = pops(f);
    const std::size_t copiesBefore[2] = {barrels.copies(0), barrels.copies(1)};
    const std::size_t statesBefore[2] = {barrels.barrel[0]->playedStates().size(),
                                         barrels.barrel[1]->playedStates().size()};
    f.frame();
    // The start-up frame has no tick and is skipped.
    if (pops(f) == popsBefore) continue;
    ASSERT_EQ(pops(f), popsBefore + 1);
    // If the first barrel gained no copy it must have been the second; the two checks that follow
    // confirm one new copy there and none on the other.
    const int k = barrels.copies(0) != copiesBefore[0] ? 0 : 1;
    EXPECT_EQ(barrels.copies(k), copiesBefore[k] + 1);
    EXPECT_EQ(barrels.copies(1 - k), copiesBefore[1 - k]);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().pops, popsBefore + 1) << "pop plays before the spawn";
    EXPECT_EQ(seen.back().barrelStates, statesBefore[k]) << "barrelin plays after the spawn";
    EXPECT_EQ(barrels.barrel[k]->playedStates().back(), "barrelin");
    EXPECT_EQ(barrels.barrel[1 - k]->playedStates().size(), statesBefore[1 - k]);
  }
  // The barrel is picked anew at each tick. With 59 ticks, more than five on each side shows that
  // neither is left out.
  EXPECT_GT(barrels.copies(0), 5u);
  EXPECT_GT(barrels.copies(1), 5u);
  // Only the fruit template carries the hook, so equal counts also show that no coin was made on
  // this ordinary level.
  EXPECT_EQ(seen.size(), barrels.copies(0) + barrels.copies(1));
}

// The level is special when it equals spacialvar. Both are 0 before the first load, so that state
// counts as special too.
struct LevelCase {
  const char* name;
  int level;
  int spacialvar;
  bool raining;
};

class ClockLevel : public testing::TestWithParam<LevelCase> {};

TEST_P(ClockLevel, TheSpecialLevelTicksGoToTheRainingMoneySpawner) {
  const LevelCase& c = GetParam();
  GameFixture f;
  game::GameManagerShared::level = c.level;
  game::GameManagerShared::spacialvar = c.spacialvar;
  game::randomspawnShared::producet = 0.0f;
  Barrels barrels(f);
  f.runFrames(20);
  std::size_t fruit = 0;
  std::size_t coins = 0;
  for (int k = 0; k < 2; ++k) {
    for (const sf::SceneObject* copy : barrels.spawner[k]->children()) (copy->name() == "coin" ? coins : fruit) += 1;
  }
  // Twenty frames less the start-up frame are 19 ticks, each with one copy.
  EXPECT_EQ(fruit + coins, 19u);
  // Looks at the kind that must be missing; together with the total above, the 19 copies are then
  // of the other kind.
  EXPECT_EQ(c.raining ? fruit : coins, 0u);
}

INSTANTIATE_TEST_SUITE_P(Levels, ClockLevel,
                         testing::Values(LevelCase{"before_the_first_load", 0, 0, true},
                                         LevelCase{"special", 3, 3, true}, LevelCase{"ordinary", 4, 3, false}),
                         targettest::CaseName());

TEST(SpawnClock, StopsWhileItsObjectIsInactiveAndResumesWhereItStopped) {
  GameFixture f;
  game::GameManagerShared::level = 1;
  game::GameManagerShared::spacialvar = 3;
  game::randomspawnShared::producet = 0.51f;
  Barrels barrels(f);
  // The first of these is the start-up frame, so nine steps of the 31-step wait are taken and 22
  // are left for after the pause.
  f.runFrames(10);
  const float left = barrels.clock->timer;
  barrels.clock->object().deactivate();
  f.runFrames(200);
  EXPECT_EQ(pops(f), 0u);
  // Compared exactly: while the object is inactive the timer must not change at all, not even by
  // one step.
  EXPECT_EQ(barrels.clock->timer, left);
  barrels.clock->object().activate();
  const std::vector<int> ticks = tickFrames(f, 40, GameFixture::kDt);
  ASSERT_FALSE(ticks.empty());
  EXPECT_EQ(ticks[0], 22);  // 10 of the 31 frame steps of the wait were taken before
}

}  // namespace
