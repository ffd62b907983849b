/*
 * Checks the spawner that runs on its own clock: it spawns in its start-up frame and again each
 * time its timer has run down from producetime. Its difficulty is the number of templates, counted
 * from the front of my_Objects, that a draw may pick, and the tag of the copy just made can change
 * it. Templates and difficulty must be set before the first frame, because that frame already
 * spawns.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TargetsSupport.h"
#include "game/targets/creater1.h"
#include "support/GameFixture.h"

namespace {

using sftest::GameFixture;
using targettest::Templates;

TEST(SelfTimedSpawner, SpawnsAtStartUpAndThenEveryPeriod) {
  GameFixture f;
  game::creater1Shared::producetime = 0.51f;
  Templates t;
  auto point = f.add("spawnpoint").at({-2.0f, 4.0f, 0.0f});
  auto& s = f.add("spawner").with<game::creater1>();
  s.pos = &point.object();
  s.my_Objects = t.make("plain", 2);
  std::vector<int> spawnFrames;
  // 0.51 s is 30.6 frames of 1/60 s, so a wait ends on its 31st step: spawns come in frames 1, 32
  // and 63. The next would be in frame 94, outside the loop.
  for (int i = 1; i <= 70; ++i) {
    const std::size_t before = s.object().children().size();
    f.frame();
    if (s.object().children().size() != before) spawnFrames.push_back(i);
  }
  EXPECT_EQ(spawnFrames, (std::vector<int>{1, 32, 63}));
  const sf::SceneObject& copy = *s.object().children().front();
  EXPECT_NEAR(copy.position().x, -2.0f, 1e-6f);
  EXPECT_NEAR(copy.position().y, 4.0f, 1e-6f);
}

TEST(SelfTimedSpawner, TheCopysTagSetsTheDifficultyByAssignment) {
  GameFixture f;
  Templates t;
  auto& s = f.add("spawner").with<game::creater1>();
  // The order matters. At difficulty 1 only "power" can be drawn, and it raises the count to 4; at
  // 3 "snow" is still eligible but "alsoplain" is not.
  s.my_Objects = {t.one("power", "power"), t.one("plain"), t.one("snow", "snowsplator"), t.one("alsoplain")};
  s.difficulty = 1;
  f.frame();  // start-up spawns "power" (the only eligible entry)
  ASSERT_EQ(s.object().children().size(), 1u);
  EXPECT_EQ(s.difficulty, 4);
  // Proves that the drop from 4 to 3 really happened. Without it the loop could pass on draws that
  // never lowered the value.
  bool fellFromFourToThree = false;
  for (int i = 0; i < 300; ++i) {
    const int before = s.difficulty;
    s.spawn();
    const std::string& tag = s.object().children().back()->tag();
    const int expected = tag == "snowsplator" ? 3 : tag == "power" ? 4 : before;
    ASSERT_EQ(s.difficulty, expected) << "spawn " << i << " tag '" << tag << "'";
    fellFromFourToThree = fellFromFourToThree || (before == 4 && s.difficulty == 3);
  }
  EXPECT_TRUE(fellFromFourToThree);
  EXPECT_EQ(targettest::linesWith(f, "creater1"), 0);
}

TEST(SelfTimedSpawner, ADifficultyPastTheArrayDrawsFromTheWholeArrayAndIsLoggedOnce) {
  GameFixture f;
  Templates t;
  auto& s = f.add("spawner").with<game::creater1>();
  s.my_Objects = t.make("plain", 3);
  // Six is held to the three entries there are. Start-up and the 200 calls below all draw with it,
  // yet a single line is logged.
  s.difficulty = 6;
  f.frame();
  for (int i = 0; i < 200; ++i) s.spawn();
  std::vector<std::string> names = targettest::childNames(s.object());
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"plain0", "plain1", "plain2"}));
  EXPECT_EQ(targettest::linesWith(f, "creater1"), 1);
}

TEST(SelfTimedSpawner, AnEmptyArraySpawnsNothingAndKeepsTheClock) {
  GameFixture f;
  game::creater1Shared::producetime = 0.5f;
  auto& s = f.add("spawner").with<game::creater1>();
  f.runFrames(100);
  EXPECT_TRUE(s.object().children().empty());
  // The timer is rewound even when nothing can be spawned, so it falls below zero by little more
  // than one step of 1/60 s. If it just ran on, 100 frames would take it past -1.
  EXPECT_GT(s.timer, -0.02f);
  EXPECT_EQ(targettest::linesWith(f, "creater1"), 1);
}

}  // namespace
