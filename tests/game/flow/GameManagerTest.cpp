/*
 * Drives the main scene's level flow from a full level bar to the win or lose panel and on to the
 * next level. Every test begins with the scene loaded on its own fixture, then sets shared values
 * or saved keys, calls the manager or steps game time, and reads the result from objects, shared
 * state and the store. Shared values act on the running scene, while saved keys count from the
 * next load, so tests that prepare a save load the scene again afterwards. Delays are checked by
 * stopping just before and just after the moment they run out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LevelFlowScene.h"
#include "content/UiNames.h"
#include "engine/media/Animator.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/flow/xpindicator.h"
#include "game/state/SharedState.h"
#include "support/GameFixture.h"

namespace {

using flowtest::LevelFlowScene;
namespace ui = content::ui;
using sftest::GameFixture;
using Shared = game::GameManagerShared;

struct LevelFlow : ::testing::Test {
  // The file-backed store is what `restart` needs: the next run must find what this one saved.
  GameFixture f{GameFixture::Store::File};
  void SetUp() override {
    LevelFlowScene::define(f);
    f.load("main_scene");
  }
  game::GameManager& gm() { return LevelFlowScene::gm(f); }
  // Finds inactive objects too, which the checks on hidden panels rely on. The first object with
  // the name wins, and a missing name aborts the test program.
  sf::SceneObject& obj(std::string_view name) { return LevelFlowScene::obj(f, name); }
  sf::Label& label(std::string_view name) { return LevelFlowScene::part<sf::Label>(&obj(name)); }
  sf::Animator& animator(std::string_view name) { return LevelFlowScene::part<sf::Animator>(&obj(name)); }
  // `levelupgunanim` switches the spawner off at once, so the change from true to false marks the
  // start of the level-complete sequence.
  bool spawning() { return obj("randomspawner").isActive(); }
  /// Loads the scene anew as the app's next run on the same save file does.
  void restart() {
    f.restartApp();
    f.load("main_scene");
  }
};

TEST_F(LevelFlow, AFirstStartLoadsTheDefaultsBeforeAnyOtherStartUpReadsThem) {
  EXPECT_EQ(label(ui::kMenuLevel).text, "LEVEL 1");
  EXPECT_EQ(label(ui::kLevelLabel).text, "level 1") << "the juice bar started after the save load";
  EXPECT_EQ(LevelFlowScene::part<sf::Slider>(&obj(ui::kLevelBar)).maxValue(), 20.0f);
  EXPECT_TRUE(obj("orange").isActive());
  EXPECT_FALSE(obj(ui::kStorePrompt).isActive());
  EXPECT_EQ(f.ads().shown(), std::vector<std::string>{"banner bottom"});
  EXPECT_FALSE(f.store().exists("level")) << "a start writes nothing";
}

TEST_F(LevelFlow, AFullBarStartsTheLevelCompleteSequenceEightSecondsLaterOnce) {
  // `fillBar` returns on the frame that fills the bar, so the times below count from there: 7.9 s
  // is just short of the 8 s delay and 8.1 s just past it.
  LevelFlowScene::fillBar(f);
  f.runFor(7.9f);
  EXPECT_TRUE(spawning());
  f.runFor(0.2f);
  EXPECT_FALSE(spawning()) << "levelupgunanim ran";
  // The bar is still full here, so a check without a guard would have queued the call again by
  // now.
  EXPECT_FALSE(gm().isCallPending("levelup")) << "a bar that stays full schedules it once";
  // 15.1 s after the full bar, past the 14.8 s (8 + 6.8) at which the win panel opens.
  f.runFor(7.0f);
  EXPECT_TRUE(obj(ui::kWinPanel).isActive());
}

TEST_F(LevelFlow, TheMultiplierBonusIsTestedWhenLevelupRuns) {
  // The test sets the multiplier itself; the XP meter would let it fall back meanwhile.
  const auto holdMultiplier = [&] { LevelFlowScene::part<game::xpindicator>(&obj(ui::kXpMeter)).setEnabled(false); };
  holdMultiplier();
  LevelFlowScene::fillBar(f);
  game::xpindicatorShared::ScoreMultiplier = 5;
  // The multiplier is 5 when the bar fills but 4 when the call runs at 8 s. The award staying at
  // 30 shows that the earlier 5 does not count.
  f.runFor(7.0f);
  game::xpindicatorShared::ScoreMultiplier = 4;
  f.runFor(1.1f);
  EXPECT_EQ(game::coincollectionShared::coinIncr, 30);

  f.load("main_scene");
  // The load made a new XP meter that is enabled again, so it has to be held a second time.
  holdMultiplier();
  LevelFlowScene::fillBar(f);
  game::xpindicatorShared::ScoreMultiplier = 5;
  // Now the multiplier is still 5 at 8 s, so the award is 30 + 10 = 40.
  f.runFor(8.1f);
  EXPECT_EQ(game::coincollectionShared::coinIncr, 40);
}

TEST_F(LevelFlow, ReloadMovesToTheNextLevelWithTheDifficultyStepsAndSaves) {
  // Score and speed start away from the values expected after the reload, otherwise a missing
  // reset would go unnoticed.
  game::controller1Shared::score = 12;
  game::powermoverShared::speed = 9.0f;
  gm().Reload();
  EXPECT_EQ(Shared::level, 2);
  EXPECT_EQ(game::creater2Shared::enemyIntervalmin, 23);
  EXPECT_EQ(game::creater2Shared::enemyIntervalmax, 28);
  EXPECT_EQ(Shared::healthbarmaxValue, 25);
  EXPECT_EQ(game::controller1Shared::score, 0);
  EXPECT_EQ(game::powermoverShared::speed, 5.0f);
  EXPECT_EQ(f.store().load("level", 0), 2) << "saved before the reload takes effect";
  // The reload takes effect in this frame; before it, the label and the bar still belong to the
  // old level.
  f.frame();
  EXPECT_EQ(label(ui::kMenuLevel).text, "LEVEL 2");
  EXPECT_EQ(LevelFlowScene::part<sf::Slider>(&obj(ui::kLevelBar)).maxValue(), 25.0f);
  restart();
  EXPECT_EQ(Shared::level, 2);
  EXPECT_EQ(Shared::healthbarmaxValue, 25);
}

TEST_F(LevelFlow, TheDifficultyStepsStopAtTheirBounds) {
  struct Case {
    const char* name;
    int level, intervalMin, intervalMax, barMax, enemy;
    int wantMin, wantMax, wantBar, wantEnemy;
  };
  // A reload takes 2 off both interval ends (5 and 10 give 3 and 8) until they stay at 3 and 8,
  // and adds 5 to the bar's maximum (50 gives 55) until it stays at 55. The second enemy depends
  // on the level reached, not the one left: 5 + 1 = 6 brings it, 4 + 1 = 5 does not.
  const Case cases[] = {
      {"intervals step at 5", 2, 5, 10, 20, 1, 3, 8, 25, 1},
      {"intervals stay at 3", 2, 3, 8, 20, 1, 3, 8, 25, 1},
      {"bar steps below 55", 2, 25, 30, 50, 1, 23, 28, 55, 1},
      {"bar stays at 55", 2, 25, 30, 55, 1, 23, 28, 55, 1},
      {"level 6 brings the second enemy", 5, 25, 30, 20, 1, 23, 28, 25, 2},
      {"level 5 does not", 4, 25, 30, 20, 1, 23, 28, 25, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The values go through the store because the load below reads them from there, as a real
    // start does.
    ASSERT_TRUE(f.store().save("level", c.level));
    ASSERT_TRUE(f.store().save("enemyIntervalmin", c.intervalMin));
    ASSERT_TRUE(f.store().save("enemyIntervalmax", c.intervalMax));
    ASSERT_TRUE(f.store().save("healthbarmaxValue", c.barMax));
    ASSERT_TRUE(f.store().save("enemy", c.enemy));
    f.load("main_scene");
    gm().Reload();
    EXPECT_EQ(game::creater2Shared::enemyIntervalmin, c.wantMin);
    EXPECT_EQ(game::creater2Shared::enemyIntervalmax, c.wantMax);
    EXPECT_EQ(Shared::healthbarmaxValue, c.wantBar);
    EXPECT_EQ(game::creater2Shared::enemy, c.wantEnemy);
    // Lets the reload asked for by `Reload` happen now, so that it does not run into the next
    // case.
    f.frame();
  }
}

TEST_F(LevelFlow, ABombWithinEightSecondsOfAFullBarCancelsTheLevelAndShowsTheLosePanel) {
  LevelFlowScene::fillBar(f);
  f.runFor(5.0f);
  // The bomb comes 5 s after the full bar, while the level-up is still 3 s away and can be
  // cancelled. The lose panel then opens between 1.4 and 1.6 s later.
  gm().EndGame();
  f.runFor(1.4f);
  EXPECT_FALSE(obj(ui::kLosePanel).isActive());
  f.runFor(0.2f);
  EXPECT_TRUE(obj(ui::kLosePanel).isActive());
  EXPECT_FALSE(obj(ui::kGameplayCanvas).isActive());
  // 16.6 s after the full bar, long past the 8 s mark, so a level-up still pending would have
  // stopped the spawner.
  f.runFor(10.0f);
  EXPECT_TRUE(spawning()) << "the level-up was cancelled";
}

TEST_F(LevelFlow, ABombAfterTheSequenceStartedDoesNotEndTheRun) {
  LevelFlowScene::fillBar(f);
  // Half a second into the sequence, so the bomb comes too late. The next 2 s exceed the lose
  // panel's delay of at most 1.6 s, and the last 5 s reach 15.5 s, past the win panel's 14.8 s.
  f.runFor(8.5f);
  gm().EndGame();
  f.runFor(2.0f);
  EXPECT_FALSE(obj(ui::kLosePanel).isActive());
  f.runFor(5.0f);
  EXPECT_TRUE(obj(ui::kWinPanel).isActive());
}

TEST_F(LevelFlow, ResumeContinuesTheRunAndAFullBarWaitsEightSecondsAgain) {
  LevelFlowScene::fillBar(f);
  gm().EndGame();
  // Switched off by hand so that the check below proves `resume` switches it on again.
  obj("controller").deactivate();
  f.runFor(2.0f);
  gm().resume();
  EXPECT_TRUE(obj(ui::kGameplayCanvas).isActive());
  EXPECT_FALSE(obj(ui::kLosePanel).isActive());
  EXPECT_TRUE(obj("controller").isActive());
  EXPECT_EQ(animator("gunholder1").playedStates().back(), "idle");
  EXPECT_EQ(animator("gunholder2").playedStates().back(), "idle");
  // The wait starts over at `resume`. Counted from the first full bar, the level-up would come 6 s
  // after `resume`, and the spawner would already be off here.
  f.runFor(7.9f);
  EXPECT_TRUE(spawning());
  f.runFor(0.2f);
  EXPECT_FALSE(spawning());
}

TEST_F(LevelFlow, ARetryKeepsTheLevelAndAFailedSpecialLevelMovesTheNextOneOnAtOnce) {
  ASSERT_TRUE(f.store().save("level", 3));
  f.load("main_scene");
  // The level is special when it equals `spacialvar`, so level 3 with the value 3 shows "Raining
  // Money".
  ASSERT_EQ(Shared::spacialvar, 3);
  EXPECT_EQ(label(ui::kMenuLevel).text, "Raining Money");
  gm().failedReload();
  EXPECT_EQ(Shared::level, 3);
  EXPECT_EQ(Shared::spacialvar, 5);
  EXPECT_EQ(f.store().load("spacialvar", 0), 5) << "saved at once, after the level-end save";
  f.frame();
  EXPECT_EQ(label(ui::kMenuLevel).text, "LEVEL 3");
  // Level 3 no longer equals `spacialvar`, now 5, so this second failure is one on a normal level.
  gm().failedReload();
  f.frame();
  EXPECT_EQ(Shared::level, 3);
  EXPECT_EQ(Shared::spacialvar, 5) << "a failed normal level changes nothing";
}

TEST_F(LevelFlow, TheStoreOpensByItselfWhileThePistolWasNeverChosen) {
  ASSERT_TRUE(f.store().save("coins", 300));
  f.load("main_scene");
  EXPECT_TRUE(obj(ui::kStorePrompt).isActive());
  EXPECT_EQ(animator(ui::kStoreCard).playedStates().back(), "store");
  // The coins stay at 300, so the saved pistol alone accounts for the prompt staying hidden.
  ASSERT_TRUE(f.store().save("pistol", true));
  f.load("main_scene");
  EXPECT_FALSE(obj(ui::kStorePrompt).isActive());
}

TEST_F(LevelFlow, TheResetClearsTheLevelsValuesAndRemovesTheClouds) {
  f.add("cloud a").tagged("cloud");
  f.add("cloud b").tagged("cloud");
  // Each value is set away from its reset value. Not all of them go back to zero: `xp` returns to
  // 5, `producet` to 1.1 and `coinIncr` to 30.
  game::controller1Shared::juicebar = 7.0f;
  game::controller1Shared::normalspawn = false;
  game::controller1Shared::xp = 11.0f;
  game::randomspawnShared::producet = 0.6f;
  game::xpindicatorShared::RealScore = 40;
  game::coincollectionShared::coinIncr = 70;
  f.frame();
  gm().resetvalues();
  EXPECT_EQ(game::controller1Shared::juicebar, 0.0f);
  EXPECT_TRUE(game::controller1Shared::normalspawn);
  EXPECT_EQ(game::controller1Shared::xp, 5.0f);
  EXPECT_EQ(game::randomspawnShared::producet, 1.1f);
  EXPECT_EQ(game::xpindicatorShared::RealScore, 0);
  EXPECT_EQ(game::coincollectionShared::coinIncr, 30);
  EXPECT_EQ(LevelFlowScene::part<sf::Slider>(&obj(ui::kLevelBar)).value(), 0.0f);
  // The clouds are looked up one frame later, so the test does not demand that they vanish within
  // the call itself.
  f.frame();
  EXPECT_TRUE(f.scene().findWithTag("cloud").empty());
}

}  // namespace
