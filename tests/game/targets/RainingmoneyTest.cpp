/*
 * Checks the spawner used on the special level, which drops coins with an enemy in between after a
 * drawn number of counted spawns. Each frame it turns GameManagerShared::level into the number of
 * eligible coin templates, kept in RainingmoneyShared::obj, and spawn() draws among that many.
 * Both values are static, so a test sets the level before it builds Raining, whose constructor
 * runs the first frame, and overrides the drawn enemy gap only afterwards.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TargetsSupport.h"
#include "game/targets/Rainingmoney.h"
#include "support/GameFixture.h"

namespace {

using game::RainingmoneyShared;
using sftest::GameFixture;
using targettest::pattern;
using targettest::Templates;

// A raining-money spawner with `coins` ordinary templates, two enemies and one extra.
struct Raining {
  Templates templates;
  sf::SceneObject* panel = nullptr;
  game::Rainingmoney* spawner = nullptr;

  // The frame at the end already reads the level, so a level set after construction takes effect
  // only with the next frame.
  explicit Raining(GameFixture& f, bool panelActive = true, int coins = 4) {
    auto p = f.add("gameplay");
    if (!panelActive) p.inactive();
    panel = &p.object();
    auto point = f.add("spawnpoint").at({0.0f, 5.0f, 0.0f});
    auto& s = f.add("spawner1").with<game::Rainingmoney>();
    s.pos = &point.object();
    s.my_Objects = templates.make("coin", coins);
    s.enemy_Objects = templates.make("enemy", 2);
    s.extra_Objects = templates.make("extra", 1);
    s.gameplaycanvas = panel;
    spawner = &s;
    f.frame();  // start-up and the first band check
  }
  void calls(int n) const {
    for (int i = 0; i < n; ++i) spawner->spawn();
  }
};

TEST(Rainingmoney, TheLevelBandsSetTheEligibleCountEveryFrame) {
  GameFixture f;
  Raining r(f);
  struct Band {
    int level;
    int obj;
  };
  // In this order in one app run: the count above 30 is the last band met.
  const std::vector<Band> bands = {{-3, 1}, {0, 1},  {5, 1},  {6, 2},   {10, 2}, {11, 3}, {20, 3},
                                   {21, 4}, {30, 4}, {31, 4}, {500, 4}, {7, 2},  {31, 2}};
  // The order of the list is part of the test: level 31 expects 4 when it follows level 30, but 2
  // when it follows level 7.
  for (const Band& b : bands) {
    game::GameManagerShared::level = b.level;
    f.frame();
    EXPECT_EQ(RainingmoneyShared::obj, b.obj) << "level " << b.level;
  }
}

TEST(Rainingmoney, AboveThirtyWithNoBandMetEveryOrdinarySpawnTakesTheFirstTemplate) {
  GameFixture f;
  // Has to be set before Raining is built. A level of 30 or less in the constructor's frame would
  // set a count, and it would then stay in force at 31.
  game::GameManagerShared::level = 31;
  Raining r(f);
  f.runFrames(3);
  EXPECT_EQ(RainingmoneyShared::obj, 0);
  RainingmoneyShared::afterobjS = -1;  // no enemy in the way
  r.calls(50);
  EXPECT_EQ(targettest::childNames(r.spawner->object()), std::vector<std::string>(50, "coin0"));
  EXPECT_EQ(targettest::linesWith(f, "Rainingmoney"), 0) << "a count of 0 is the documented draw from [0, 0)";
}

TEST(Rainingmoney, DrawsAmongTheFirstTemplatesOfTheBand) {
  GameFixture f;
  // Level 15 makes three of the four coins eligible, so coin3 must not turn up.
  game::GameManagerShared::level = 15;
  Raining three(f);
  RainingmoneyShared::afterobjS = -1;
  three.calls(200);
  std::set<std::string> seen;
  for (const std::string& name : targettest::childNames(three.spawner->object())) seen.insert(name);
  EXPECT_EQ(seen, (std::set<std::string>{"coin0", "coin1", "coin2"}));
  EXPECT_EQ(targettest::linesWith(f, "Rainingmoney"), 0);
}

TEST(Rainingmoney, ABandCountPastTheArrayIsHeldToItAndLoggedOnce) {
  GameFixture f;
  // Level 25 asks for four templates while the array has two. The draw is held to two, and 200
  // draws log the mismatch a single time.
  game::GameManagerShared::level = 25;
  Raining two(f, true, 2);
  RainingmoneyShared::afterobjS = -1;
  two.calls(200);
  std::set<std::string> seen;
  for (const std::string& name : targettest::childNames(two.spawner->object())) seen.insert(name);
  EXPECT_EQ(seen, (std::set<std::string>{"coin0", "coin1"}));
  EXPECT_EQ(targettest::linesWith(f, "Rainingmoney"), 1) << testing::PrintToString(f.logLines());
}

TEST(Rainingmoney, EnemiesComeAfterThreeToSevenCountedSpawns) {
  GameFixture f;
  game::GameManagerShared::level = 3;
  Raining r(f);
  const int first = RainingmoneyShared::afterobjS;
  ASSERT_GE(first, 3);
  ASSERT_LE(first, 7);
  r.calls(600);
  const std::string seen = pattern(r.spawner->object());
  // The first gap is the one start-up drew; with 5, the sequence begins CCCCCE.
  EXPECT_EQ(seen.substr(0, static_cast<std::size_t>(first) + 1),
            std::string(static_cast<std::size_t>(first), 'C') + "E");
  // Gaps are measured as runs of C. A cycle takes at most 7 + 1 calls, so 600 calls hold at least
  // 75 of them, enough for the five lengths to show up with near certainty.
  std::set<std::size_t> gaps;
  std::size_t run = 0;
  std::set<std::string> enemies;
  for (std::size_t k = 0; k < seen.size(); ++k) {
    if (seen[k] == 'E') {
      // A run is recorded only when an enemy closes it. The unfinished run at the end of the
      // sequence is left out, as it could be shorter than 3.
      gaps.insert(run);
      run = 0;
    } else {
      ASSERT_EQ(seen[k], 'C') << "no extra on the special level";
      ++run;
    }
  }
  EXPECT_EQ(gaps, (std::set<std::size_t>{3, 4, 5, 6, 7}));
  for (const std::string& name : targettest::childNames(r.spawner->object())) {
    if (name[0] == 'e') enemies.insert(name);
  }
  EXPECT_EQ(enemies, (std::set<std::string>{"enemy0", "enemy1"}));
}

TEST(Rainingmoney, WhileThePanelIsDownNoEnemyFallsDue) {
  GameFixture f;
  game::GameManagerShared::level = 3;
  Raining r(f, false);
  // The gap is at most 7, so with the panel up this many calls would bring many enemies.
  r.calls(200);
  EXPECT_EQ(pattern(r.spawner->object()), std::string(200, 'C'));
  EXPECT_EQ(RainingmoneyShared::spawnobjS, 0);
}

TEST(Rainingmoney, TheExtraScheduleIsSetUpAtStartUpButNothingDrivesIt) {
  GameFixture f;
  // Both values differ from what start-up leaves, so the checks after construction show a real
  // reset.
  RainingmoneyShared::extraspawnedS = true;
  RainingmoneyShared::spawnobjextraS = 9;
  Raining r(f);
  EXPECT_FALSE(RainingmoneyShared::extraspawnedS);
  EXPECT_EQ(RainingmoneyShared::spawnobjextraS, 0);
  EXPECT_GE(RainingmoneyShared::spawnextraS, 15);
  EXPECT_LT(RainingmoneyShared::spawnextraS, 35);
  // The extra would be due after 34 counted spawns at the latest. A hundred calls go well past
  // that, yet its counter does not move.
  r.calls(100);
  EXPECT_EQ(pattern(r.spawner->object()).find('X'), std::string::npos);
  EXPECT_EQ(RainingmoneyShared::spawnobjextraS, 0);

  // The counter was still 0, so it is moved to 4 first; otherwise the reset done by spawnExtraS()
  // could not be seen.
  RainingmoneyShared::spawnobjextraS = 4;
  r.spawner->spawnExtraS();
  EXPECT_EQ(r.spawner->object().children().back()->name(), "extra0");
  EXPECT_NEAR(r.spawner->object().children().back()->position().y, 5.0f, 1e-6f);
  EXPECT_TRUE(RainingmoneyShared::extraspawnedS);
  EXPECT_EQ(RainingmoneyShared::spawnobjextraS, 0);
}

}  // namespace
