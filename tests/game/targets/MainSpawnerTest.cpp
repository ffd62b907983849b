/*
 * Checks, call by call, which copies a barrel spawner makes: ordinary fruit, an enemy after a
 * drawn number of counted spawns, and a single extra. The schedule lives in static fields of
 * creater2Shared, so spawners share it and a test can overwrite it. Order matters: progression()
 * sets the bounds, the Barrel constructor then runs the frame in which start-up draws and resets
 * the schedule, and overrides of that schedule have to come afterwards. The tests call spawn()
 * directly and mostly compare the spawner's children, read as a string of letters, with the
 * expected sequence.
 */
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TargetsSupport.h"
#include "game/targets/creater2.h"
#include "support/GameFixture.h"

namespace {

using game::creater2Shared;
using sftest::GameFixture;
using targettest::pattern;
using targettest::Templates;

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// A barrel spawner with `fruit` fruit kinds, two enemies and one extra, its panel up or down.
struct Barrel {
  Templates templates;
  sf::SceneObject* panel = nullptr;
  game::creater2* spawner = nullptr;

  // Runs a frame at the end, so progression() must be called first: start-up draws afterobj from
  // the bounds in force at that moment and clears the counters.
  Barrel(GameFixture& f, bool panelActive = true, int fruit = 7, int enemies = 2, int extras = 1) {
    auto p = f.add("gameplay");
    if (!panelActive) p.inactive();
    panel = &p.object();
    auto point = f.add("spawnpoint").at({1.0f, 2.0f, 3.0f});
    auto& s = f.add("spawner1").at({10.0f, 0.0f, 0.0f}).with<game::creater2>();
    s.pos = &point.object();
    s.my_Objects = templates.make("fruit", fruit);
    s.enemy_Objects = templates.make("enemy", enemies);
    s.extra_Objects = templates.make("extra", extras);
    s.gameplaycanvas = panel;
    spawner = &s;
    f.frame();  // start-up
  }
  void calls(int n) const {
    for (int i = 0; i < n; ++i) spawner->spawn();
  }
  // One letter per copy in the order of spawning: F for a fruit, E for an enemy, X for the extra.
  [[nodiscard]] std::string seen() const { return pattern(spawner->object()); }
};

// The enemy gap is drawn from [lo, hi), so 25 and 30 give 25 to 29.
void progression(int difficulty, int enemy, int lo, int hi) {
  creater2Shared::difficulty = difficulty;
  creater2Shared::enemy = enemy;
  creater2Shared::enemyIntervalmin = lo;
  creater2Shared::enemyIntervalmax = hi;
}

std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(MainSpawner, StartUpDrawsAFreshSchedule) {
  GameFixture f;
  progression(2, 1, 25, 30);
  // Stale values are planted once, before the loop, so it is the first start-up that has to clear
  // them.
  creater2Shared::extraspawned = true;
  creater2Shared::spawnobj = 9;
  creater2Shared::spawnobjextra = 9;
  std::set<int> afters;
  std::set<int> extras;
  // The extra's due count can take 20 values, 15 to 34. Seeing each of them takes many draws, and
  // 200 leave only a tiny chance that one is missing.
  for (int i = 0; i < 200; ++i) {
    f.add("spawner").with<game::creater2>();
    f.frame();
    afters.insert(creater2Shared::afterobj);
    extras.insert(creater2Shared::spawnextra);
    EXPECT_FALSE(creater2Shared::extraspawned);
    EXPECT_EQ(creater2Shared::spawnobj, 0);
    EXPECT_EQ(creater2Shared::spawnobjextra, 0);
  }
  EXPECT_EQ(afters, (std::set<int>{25, 26, 27, 28, 29}));
  EXPECT_EQ(*extras.begin(), 15);
  EXPECT_EQ(*extras.rbegin(), 34);
  EXPECT_EQ(extras.size(), 20u);
}

TEST(MainSpawner, ACopyIsAChildOfTheSpawnerAtTheSpawnPoint) {
  GameFixture f;
  progression(2, 1, 25, 30);
  Barrel b(f);
  // The scale and the spawner's own place at x = 10 tell world from local coordinates: a copy put
  // at (1, 2, 3) in the spawner's space would end up at (12, 4, 6).
  b.spawner->object().setLocalScale({2.0f, 2.0f, 2.0f});
  b.calls(1);
  ASSERT_EQ(b.spawner->object().children().size(), 1u);
  const sf::SceneObject& copy = *b.spawner->object().children()[0];
  EXPECT_EQ(copy.parent(), &b.spawner->object());
  EXPECT_NEAR(copy.position().x, 1.0f, 1e-5f);
  EXPECT_NEAR(copy.position().y, 2.0f, 1e-5f);
  EXPECT_NEAR(copy.position().z, 3.0f, 1e-5f);
}

class EnemyGap : public testing::TestWithParam<int> {};

// With equal bounds the [a, a) draw gives a: every gap is exactly that many counted spawns.
TEST_P(EnemyGap, TheEnemyComesOnTheCallAfterTheAfterobjThCountedSpawn) {
  const int gap = GetParam();
  GameFixture f;
  progression(2, 1, gap, gap);
  Barrel b(f);
  ASSERT_EQ(creater2Shared::afterobj, gap);
  creater2Shared::extraspawned = true;  // this test is about enemies only
  // One cycle is gap fruit and then an enemy, which restarts the count. A gap of 4 takes 5 calls
  // and gives FFFFE, four times over.
  b.calls(4 * (gap + 1));
  EXPECT_EQ(b.seen(), repeat(std::string(static_cast<std::size_t>(gap), 'F') + "E", 4));
}

INSTANTIATE_TEST_SUITE_P(Gaps, EnemyGap, testing::Values(1, 4, 25));

TEST(MainSpawner, TheExtraComesOnceOnTheCallAfterTheSpawnextraThCountedSpawn) {
  GameFixture f;
  // At most 34 + 1 + 200 = 235 calls follow, too few for an enemy gap of 1000 to run out.
  progression(2, 1, 1000, 1000);
  Barrel b(f);
  const int at = creater2Shared::spawnextra;
  ASSERT_GE(at, 15);
  ASSERT_LT(at, 35);
  b.calls(at + 1 + 200);
  EXPECT_EQ(b.seen(), std::string(static_cast<std::size_t>(at), 'F') + "X" + std::string(200, 'F'));
  EXPECT_TRUE(creater2Shared::extraspawned);
  EXPECT_EQ(creater2Shared::spawnobjextra, 200);  // keeps counting, no second extra
}

TEST(MainSpawner, AnEnemyDueOnTheSameCallPushesTheExtraOneCallLater) {
  GameFixture f;
  progression(2, 1, 25, 30);
  Barrel b(f);
  const int at = creater2Shared::spawnextra;
  // Both now fall due on call at + 1. The enemy is tried first and its call leaves the extra's
  // count as it was, so the extra is still due on call at + 2.
  creater2Shared::afterobj = at;
  b.calls(at + 3);
  EXPECT_EQ(b.seen(), std::string(static_cast<std::size_t>(at), 'F') + "EXF");
}

TEST(MainSpawner, BothBarrelsCountIntoOneSchedule) {
  GameFixture f;
  progression(2, 1, 3, 3);
  Barrel one(f);
  auto& other = f.add("spawner2").with<game::creater2>();
  other.my_Objects = one.spawner->my_Objects;
  other.enemy_Objects = one.spawner->enemy_Objects;
  other.extra_Objects = one.spawner->extra_Objects;
  other.gameplaycanvas = one.panel;
  // The second spawner's start-up resets the shared schedule again, so extraspawned has to be set
  // after this frame.
  f.frame();
  creater2Shared::extraspawned = true;
  one.spawner->spawn();
  other.spawn();
  one.spawner->spawn();
  other.spawn();  // the fourth call: the enemy after three counted spawns
  one.spawner->spawn();
  EXPECT_EQ(one.seen(), "FFF");
  EXPECT_EQ(pattern(other.object()), "FE");
}

TEST(MainSpawner, WhileThePanelIsDownNothingIsCountedSoNoEnemyOrExtraComes) {
  GameFixture f;
  progression(3, 2, 3, 3);
  Barrel b(f, false);
  b.calls(300);
  EXPECT_EQ(b.seen(), std::string(300, 'F'));
  EXPECT_EQ(creater2Shared::spawnobj, 0);
  EXPECT_EQ(creater2Shared::spawnobjextra, 0);
  // Counting begins at 0 once the panel is up, so three fruit come before the enemy. The extra
  // needs at least 15 counted spawns and cannot fall due within these four calls.
  b.panel->activate();
  b.calls(4);
  EXPECT_EQ(b.seen().substr(300), "FFFE");
}

// Both counts are held between 1 and the size of their array: a difficulty of 9 with three
// templates acts as 3, and 0 or -5 acts as 1. Each count out of range adds one line to logLines,
// hence 2 when both are.
struct CountCase {
  const char* name;
  int difficulty;
  int enemy;
  int fruitTemplates;
  int enemyTemplates;
  std::set<std::string> fruitSeen;
  std::set<std::string> enemiesSeen;
  int logLines;
};

class DrawCounts : public testing::TestWithParam<CountCase> {};

TEST_P(DrawCounts, DrawsStayAmongTheEligibleTemplatesAndABadCountIsLoggedOnce) {
  const CountCase& c = GetParam();
  GameFixture f;
  // A gap of 1 makes fruit and enemies alternate, so the 600 calls give 300 draws from each array.
  progression(c.difficulty, c.enemy, 1, 1);
  Barrel b(f, true, c.fruitTemplates, c.enemyTemplates);
  // An extra would be sorted into the enemies set below, because its name does not begin with 'f'.
  creater2Shared::extraspawned = true;
  b.calls(600);
  std::set<std::string> fruit;
  std::set<std::string> enemies;
  for (const std::string& name : targettest::childNames(b.spawner->object()))
    (name[0] == 'f' ? fruit : enemies).insert(name);
  EXPECT_EQ(fruit, c.fruitSeen);
  EXPECT_EQ(enemies, c.enemiesSeen);
  EXPECT_EQ(targettest::linesWith(f, "creater2"), c.logLines) << testing::PrintToString(f.logLines());
}

INSTANTIATE_TEST_SUITE_P(
    Counts, DrawCounts,
    testing::Values(CountCase{"unlocked_three_of_seven", 3, 1, 7, 2, {"fruit0", "fruit1", "fruit2"}, {"enemy0"}, 0},
                    CountCase{"both_enemies", 2, 2, 7, 2, {"fruit0", "fruit1"}, {"enemy0", "enemy1"}, 0},
                    CountCase{"difficulty_past_the_array", 9, 1, 3, 2, {"fruit0", "fruit1", "fruit2"}, {"enemy0"}, 1},
                    CountCase{"difficulty_zero", 0, 1, 3, 2, {"fruit0"}, {"enemy0"}, 1},
                    CountCase{"difficulty_negative", -5, 1, 3, 2, {"fruit0"}, {"enemy0"}, 1},
                    CountCase{"enemy_past_the_array", 2, 5, 7, 2, {"fruit0", "fruit1"}, {"enemy0", "enemy1"}, 1},
                    CountCase{"enemy_zero", 2, 0, 7, 2, {"fruit0", "fruit1"}, {"enemy0"}, 1},
                    CountCase{"both_past_their_arrays",
                              8,
                              3,
                              7,
                              2,
                              {"fruit0", "fruit1", "fruit2", "fruit3", "fruit4", "fruit5", "fruit6"},
                              {"enemy0", "enemy1"},
                              2}),
    targettest::CaseName());

struct EmptyCase {
  const char* name;
  int fruit;
  int enemies;
  int extras;
  std::string seen;  // after startUp with gap 2 and the extra due after 15 counted spawns
};

class EmptyArrays : public testing::TestWithParam<EmptyCase> {};

TEST_P(EmptyArrays, AnEmptyArraySkipsItsSpawnLogsOnceAndTheScheduleGoesOn) {
  const EmptyCase& c = GetParam();
  GameFixture f;
  progression(2, 1, 2, 2);
  Barrel b(f, true, c.fruit, c.enemies, c.extras);
  // Set after start-up, which would otherwise leave a value from 15 to 34. At 3 the extra falls
  // due within the 12 calls, between the enemies that come with a gap of 2.
  creater2Shared::spawnextra = 3;
  b.calls(12);
  EXPECT_EQ(b.seen(), c.seen);
  EXPECT_EQ(targettest::linesWith(f, "creater2"), 1) << testing::PrintToString(f.logLines());
}

// A skipped enemy or extra still uses up its call, so the sequence only loses that letter. A
// skipped fruit is not counted: without fruit nothing else ever falls due and the result stays
// empty.
INSTANTIATE_TEST_SUITE_P(Arrays, EmptyArrays,
                         // Calls: F F E F X F E F F E F F with every array filled.
                         testing::Values(EmptyCase{"no_fruit", 0, 2, 1, ""},
                                         EmptyCase{"no_enemies", 7, 0, 1, "FFFXFFFFF"},
                                         EmptyCase{"no_extras", 7, 2, 0, "FFEFFEFFEFF"}),
                         targettest::CaseName());

TEST(MainSpawner, CountersHoldAtTheInt32LimitInsteadOfOverflowing) {
  GameFixture f;
  progression(2, 1, 25, 30);
  Barrel b(f);
  // A spawn is due when count and limit are equal, so -1 is never reached and no enemy comes,
  // however high the counter stands.
  creater2Shared::afterobj = -1;
  creater2Shared::extraspawned = true;
  creater2Shared::spawnobj = kMax - 1;
  creater2Shared::spawnobjextra = kMax - 1;
  b.calls(3);
  EXPECT_EQ(creater2Shared::spawnobj, kMax);
  EXPECT_EQ(creater2Shared::spawnobjextra, kMax);
  EXPECT_EQ(b.seen(), "FFF");
}

TEST(MainSpawner, ExtremeEnemyBoundsDrawWithinThem) {
  GameFixture f;
  // The distance between these bounds is 2^32 - 1, more than an int32 can hold, so the draw cannot
  // work it out in that type.
  progression(2, 1, std::numeric_limits<std::int32_t>::min(), kMax);
  Barrel b(f);
  const std::int32_t first = creater2Shared::afterobj;
  EXPECT_LT(first, kMax);
  progression(2, 1, kMax, std::numeric_limits<std::int32_t>::min());
  // The count is 0 after start-up, so a limit of 0 makes the first call an enemy. Spawning it
  // draws the next gap, this time from the reversed bounds.
  creater2Shared::afterobj = 0;
  b.calls(1);
  EXPECT_EQ(creater2Shared::afterobj, kMax);  // a draw from [a, b) with b below a gives a
  EXPECT_EQ(b.seen(), "E");
}

}  // namespace
