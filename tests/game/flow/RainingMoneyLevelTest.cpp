/*
 * Tests two components on their own in small scenes built by hand: the switch to the night set-up,
 * and the snow draw at the start of a level. The first is called directly, while the second acts
 * during the scene's first frame and leaves its result in shared state and on the snow object.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/flow/spacialmechanism.h"
#include "game/flow/weather.h"
#include "game/state/SharedState.h"
#include "support/GameFixture.h"

namespace {

using sftest::GameFixture;

TEST(Spacialmechanism, SwitchesTheSceneToTheNightSetUpWithYellowLabels) {
  GameFixture f;
  auto& m = f.add("spacialmechanism").with<game::spacialmechanism>();
  m.leveltext = &f.add("leveltext").with<sf::Label>("LEVEL 3");
  m.leveltext2 = &f.add("leveltext2").with<sf::Label>("x");
  // Each object starts in the opposite state to the one expected after the switch, so every check
  // below proves a change.
  m.score = &f.add("score").object();
  m.scoring = &f.add("scoring").object();
  m.healthbar = &f.add("healthbar").object();
  m.spacialbar = &f.add("spacialbar").inactive().object();
  m.nightbackground = &f.add("nightbackground").inactive().object();
  m.daybackground = &f.add("daybackground").object();
  f.frame();

  m.mechanism();
  const glm::vec4 yellow{1.0f, 1.0f, 0.0f, 1.0f};
  EXPECT_EQ(m.leveltext->text, "Raining Money");
  EXPECT_EQ(m.leveltext->color, yellow);
  EXPECT_EQ(m.leveltext2->color, yellow);
  // The second label only changes colour; its text must survive.
  EXPECT_EQ(m.leveltext2->text, "x");
  EXPECT_FALSE(m.score->isActive());
  EXPECT_FALSE(m.scoring->isActive());
  EXPECT_FALSE(m.healthbar->isActive());
  EXPECT_TRUE(m.spacialbar->isActive());
  EXPECT_TRUE(m.nightbackground->isActive());
  EXPECT_FALSE(m.daybackground->isActive());
}

// The snow is linked inside `build`, before the component starts, and the zero-length frame then
// runs the start-up that makes the draw. The returned reference belongs to the fixture's scene and
// must not outlive it.
game::weather& weatherWithSnow(GameFixture& f, bool snowOn) {
  game::weather* w = nullptr;
  f.build([&] {
    w = &f.add("weather").with<game::weather>();
    auto snow = f.add("snow");
    if (!snowOn) snow.inactive();
    w->snow = &snow.object();
  });
  f.frame(0.0f);
  return *w;
}

TEST(Weather, BelowLevelFourLeavesTheSnowAsTheSceneHasIt) {
  for (const int level : {0, 1, 2, 3}) {
    for (const bool snowOn : {true, false}) {
      SCOPED_TRACE("level " + std::to_string(level) + (snowOn ? ", snow on" : ", snow off"));
      GameFixture f;
      game::GameManagerShared::level = level;
      // A drawn 2 means no snow. With the snow on, it staying on shows that this old value is not
      // applied either.
      game::weatherShared::snowlevel = 2;
      auto& w = weatherWithSnow(f, snowOn);
      EXPECT_EQ(w.snow->isActive(), snowOn);
      EXPECT_EQ(game::weatherShared::snowlevel, 2);
    }
  }
}

TEST(Weather, FromLevelFourDrawsSnowOrNoSnowOverSeeds) {
  for (const int level : {4, 9}) {
    std::set<int> seen;
    // Fixed seeds make the draws repeatable, and 24 of them leave room for both results to turn
    // up.
    for (std::uint64_t seed = 1; seed <= 24; ++seed) {
      SCOPED_TRACE("level " + std::to_string(level) + ", seed " + std::to_string(seed));
      GameFixture f(GameFixture::Store::Memory, seed);
      game::GameManagerShared::level = level;
      // Odd seeds start with the snow off and even ones with it on, so the draw has to be able to
      // switch it either way.
      const bool snowOn = seed % 2 == 0;
      auto& w = weatherWithSnow(f, snowOn);
      const int drawn = game::weatherShared::snowlevel;
      ASSERT_TRUE(drawn == 1 || drawn == 2) << drawn;
      EXPECT_EQ(w.snow->isActive(), drawn == 1);
      seen.insert(drawn);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2})) << "level " << level;
  }
}

}  // namespace
