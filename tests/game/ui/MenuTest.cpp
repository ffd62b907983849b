/*
 * Plays the menu, the win panel's claim and the loading screen through the fixture, mostly on the
 * main scene built by the content's own builders. Progress is saved before the scene loads,
 * because start-up reads it from the store into the shared state that the tests then check. A
 * claim adds the award, counts it up and, two seconds later, reloads the scene, so the tests
 * follow the pending "menu" call, the number of loads and the values both in memory and in the
 * store.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MenuScene.h"
#include "engine/ui/Button.h"
#include "game/state/SharedState.h"
#include "game/ui/loadingscreen.h"
#include "support/GameFixture.h"

namespace {

using menutest::Main;
namespace path = menutest::path;
using sftest::GameFixture;
using Shown = std::vector<std::string>;

// The defaults describe a normal level, since level and spacialvar differ; equal values make the
// level the special one. Winning level 4 leads to 5, which is then special. With 100 coins, the
// award of 30 gives the 130 that the claim tests expect.
struct Progress {
  std::int32_t level = 4;
  std::int32_t spacialvar = 5;
  std::int32_t difficulty = 2;
  std::int32_t coins = 100;
};

/// Stores the progress and loads the main scene, whose start-up reads it back.
void start(GameFixture& f, const Progress& p) {
  // A failed save returns from this helper at once, so the scene is not loaded with half-stored
  // progress.
  ASSERT_TRUE(f.store().save("level", p.level));
  ASSERT_TRUE(f.store().save("spacialvar", p.spacialvar));
  ASSERT_TRUE(f.store().save("difficulty", p.difficulty));
  ASSERT_TRUE(f.store().save("coins", p.coins));
  f.defineScene(menutest::kMainScene, menutest::buildMain);
  f.load(menutest::kMainScene);
}

// Counts the first load too: 1 means that no reload has happened, 2 means exactly one. Clearing
// the log would restart the count.
int loads(const GameFixture& f) {
  int n = 0;
  for (const std::string& line : f.logLines()) n += line == "loaded scene main_scene" ? 1 : 0;
  return n;
}

/// The win panel as the level-complete sequence leaves it; its counter starts at the balance.
void showWinPanel(GameFixture& f) {
  Main m(f.scene());
  m.obj(path::menu).deactivate();
  m.obj(path::gameplay).deactivate();
  m.obj(path::win).activate();
  f.frame();
}

/// One tap on the win panel's claim, then past the 2-s "menu".
void claimAndWait(GameFixture& f) {
  // The wait passes the 2 s delay by half a second, so the reload is over on return and scene
  // objects must be looked up again.
  f.tap(Main(f.scene()).obj(path::claim));
  f.runFor(2.5f);
}

/// Frames until `done` holds, at most `limit` seconds; the seconds it took (-1 if never).
template <class Done>
double secondsUntil(GameFixture& f, Done done, double limit) {
  // The frame runs before the check, so the result is at least one step and never 0. Time is
  // computed from the frame count rather than summed, which keeps rounding errors from building
  // up.
  for (int i = 1; i * static_cast<double>(GameFixture::kDt) <= limit; ++i) {
    f.frame();
    if (done()) return i * static_cast<double>(GameFixture::kDt);
  }
  // Negative, so a condition that never holds also fails the callers' EXPECT_NEAR checks.
  return -1.0;
}

// --- panels ---------------------------------------------------------------------------------

TEST(MenuPanels, EachControlShowsAndHidesItsPanels) {
  // The flags are the panels' states after the last tap, not after each one.
  struct Case {
    const char* name;
    std::vector<std::string> taps;
    bool menu, gameplay, shop, settings, storefade;
  };
  // Opening the shop hides the prompt for good, so it is still down after going back, while a
  // visit to the settings leaves it up.
  const Case cases[] = {
      {"play", {path::play}, false, true, false, false, true},
      {"shop hides the prompt", {path::shopButton}, false, false, true, false, false},
      {"settings", {path::settingsButton}, false, false, false, true, true},
      {"back from the shop", {path::shopButton, path::shopBack}, true, false, false, false, false},
      {"back from the settings", {path::settingsButton, path::settingsBack}, true, false, false, false, true},
      {"shop again after back",
       {path::settingsButton, path::settingsBack, path::shopButton},
       false,
       false,
       true,
       false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture f;
    start(f, {.coins = 300});  // a balance of 300 without the pistol opens the shop prompt
    Main m(f.scene());
    // Both must be up at first, or the cases that expect them hidden would pass without any tap
    // having worked.
    ASSERT_TRUE(m.up(path::storefade));
    ASSERT_TRUE(m.up(path::menu));
    // The prompt's backdrop covers the menu, so each control is clicked as its button.
    for (const std::string& control : c.taps) {
      menutest::need(m.obj(control).get<sf::Button>()).click();
      f.frame();
    }
    EXPECT_EQ(m.up(path::menu), c.menu);
    EXPECT_EQ(m.up(path::gameplay), c.gameplay);
    EXPECT_EQ(m.up(path::shop), c.shop);
    EXPECT_EQ(m.up(path::settings), c.settings);
    EXPECT_EQ(m.up(path::storefade), c.storefade);
  }
}

TEST(MenuPanels, BackHidesBothPanelsWhicheverWasUp) {
  GameFixture f;
  start(f, {});
  Main m(f.scene());
  // Raises both panels at once by hand and calls back() directly, so the result cannot depend on
  // which control opened them.
  m.obj(path::shop).activate();
  m.obj(path::settings).activate();
  m.obj(path::menu).deactivate();
  m.ui().back();
  EXPECT_TRUE(m.up(path::menu));
  EXPECT_FALSE(m.up(path::shop));
  EXPECT_FALSE(m.up(path::settings));
}

TEST(MenuPanels, QuitAsksTheAppToEndThenLogs) {
  GameFixture f;
  start(f, {});
  // Drops the lines of the scene's start-up, so the log can be compared with exactly one line.
  f.clearLog();
  f.tap(Main(f.scene()).obj(path::quit));
  EXPECT_TRUE(f.engine.quitRequested());
  EXPECT_EQ(f.logLines(), std::vector<std::string>{"game quit"});
}

// --- the claim road -------------------------------------------------------------------------

TEST(Claim, OneTapShowsTheCoinsAndCountsTheAwardUpWhileTheReturnIsDue) {
  GameFixture f;
  start(f, {});
  showWinPanel(f);
  Main m(f.scene());
  f.tap(m.obj(path::claim));
  EXPECT_TRUE(m.up(path::bunchcoin));
  // The balance coinspr takes the whole award at once, 100 + 30, while the displayed coins climb
  // towards it step by step.
  EXPECT_EQ(game::coincollectionShared::coinspr, 130);
  EXPECT_LT(game::coincollectionShared::coins, 130);
  EXPECT_TRUE(m.ui().isCallPending("menu"));
  f.runFor(1.0f);  // 30 coins at one per fixed step
  EXPECT_EQ(game::coincollectionShared::coins, 130);
  EXPECT_EQ(loads(f), 1) << "the panel stays up for the rest of the 2 s";
}

TEST(Claim, AClaimWhileTheCountIsBehindTheBalanceSchedulesNoReturn) {
  GameFixture f;
  start(f, {});
  showWinPanel(f);
  Main m(f.scene());
  // Puts the balance at 130 with the count still at 100. The claim then shows the coins but
  // schedules nothing, and the 5 s run outlasts the usual 2 s delay.
  game::coincollectionShared::coinspr = 130;  // an award added, not yet counted up
  m.ui().claim();
  EXPECT_TRUE(m.up(path::bunchcoin));
  EXPECT_FALSE(m.ui().isCallPending("menu"));
  f.runFor(5.0f);
  EXPECT_EQ(loads(f), 1) << "still the first scene";
  EXPECT_EQ(game::GameManagerShared::level, 4);
}

TEST(Claim, ReloadsForTheNextLevelTwoSecondsAfterTheTap) {
  struct Case {
    const char* name;
    std::int32_t difficulty, difficultyAfter;
  };
  // Only stage 2 is moved on by the claim; the other rows check that stages 3 and 6 keep their
  // value.
  const Case cases[] = {{"stage 2 unlocks grapes", 2, 3}, {"stage 3 stays", 3, 3}, {"stage 6 stays", 6, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture f;
    start(f, {.level = 4, .spacialvar = 5, .difficulty = c.difficulty});
    showWinPanel(f);
    Main m(f.scene());
    f.tap(m.obj(path::claim));
    EXPECT_TRUE(m.ui().isCallPending("menu"));

    const double t = secondsUntil(
        f, [&] { return loads(f) == 2; }, 3.0);
    // Two frames of tolerance, about 0.033 s, because a delayed call can only run on a frame.
    EXPECT_NEAR(t, 2.0, 2.0 * GameFixture::kDt);
    EXPECT_EQ(game::GameManagerShared::level, 5);
    EXPECT_EQ(game::GameManagerShared::spacialvar, 5);
    EXPECT_EQ(game::creater2Shared::difficulty, c.difficultyAfter);
    EXPECT_FALSE(game::coincollectionShared::claim);
    // The fallback of 0 differs from the expected values, so a key that was never written fails
    // here.
    EXPECT_EQ(f.store().load("level", std::int32_t{0}), 5);
    EXPECT_EQ(f.store().load("difficulty", std::int32_t{0}), c.difficultyAfter);
    EXPECT_EQ(f.store().load("coins", std::int32_t{0}), 130);
    Main next(f.scene());
    EXPECT_TRUE(next.up(path::menu));
    // Level 5 is the special level: the menu's level label, which the special set-up also writes,
    // names it.
    EXPECT_EQ(next.text(path::leveltext), "Raining Money");
  }
}

TEST(Claim, AfterTheSpecialLevelKeepsTheLevelNumberAndMovesTheSpecialLevelOn) {
  GameFixture f;
  // Level and spacialvar are equal, so this is the special level. The claim leaves level at 3 and
  // moves spacialvar to 5; they now differ, and the reloaded menu shows a plain level number.
  start(f, {.level = 3, .spacialvar = 3, .difficulty = 2});
  showWinPanel(f);
  Main m(f.scene());
  claimAndWait(f);

  EXPECT_EQ(loads(f), 2);
  EXPECT_EQ(game::GameManagerShared::level, 3);
  EXPECT_EQ(game::GameManagerShared::spacialvar, 5);
  EXPECT_EQ(game::creater2Shared::difficulty, 2) << "no unlock step after the special level";
  EXPECT_EQ(f.store().load("level", std::int32_t{0}), 3);
  EXPECT_EQ(f.store().load("spacialvar", std::int32_t{0}), 5);
  EXPECT_EQ(f.store().load("healthbarmaxValue", std::int32_t{0}), 25) << "the difficulty steps still apply";
  EXPECT_EQ(Main(f.scene()).text(path::leveltext), "LEVEL 3");
}

TEST(Claim, RepeatedClaimsAfterTheCountUpMoveOnOneLevelOnly) {
  struct Case {
    const char* name;
    bool sameFrame;
    float frameAfter;  // the length of the frames that follow (a stall runs several due calls at once)
  };
  const Case cases[] = {
      {"two claims in one frame", true, GameFixture::kDt},
      {"claims in two frames, then a stall", false, 0.25f},
      {"claims in two frames", false, GameFixture::kDt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture f;
    start(f, {.level = 4, .spacialvar = 5});
    showWinPanel(f);
    Main m(f.scene());
    f.tap(m.obj(path::claim));
    // Lets the count catch up with the balance at 130 while the first return is still due. Later
    // claims are then no longer held back by a lagging count, which is what could advance the
    // level twice.
    f.runFor(1.0f);
    // Direct calls put both claims in one frame, while the taps of the other branch spread them
    // over separate frames.
    if (c.sameFrame) {
      m.ui().claim();
      m.ui().claim();
      f.frame();
    } else {
      f.tap(m.obj(path::claim));
      f.tap(m.obj(path::claim));
    }
    f.runFor(4.0f, c.frameAfter);

    EXPECT_EQ(loads(f), 2);
    EXPECT_EQ(game::GameManagerShared::level, 5);
    EXPECT_EQ(f.store().load("level", std::int32_t{0}), 5);
    EXPECT_EQ(f.store().load("spacialvar", std::int32_t{0}), 5);
    EXPECT_EQ(f.store().load("healthbarmaxValue", std::int32_t{0}), 25) << "one difficulty step";
    EXPECT_EQ(f.store().load("enemyIntervalmin", std::int32_t{0}), 23);
    // A second award would have made this 160.
    EXPECT_EQ(game::coincollectionShared::coinspr, 130) << "the award is added once";
  }
}

TEST(Claim, OnTheSpecialLevelAsksForAnInterstitialOneSecondAfterEachClaim) {
  GameFixture f;
  start(f, {.level = 3, .spacialvar = 3});
  f.ads().setInterstitialReady(true);
  showWinPanel(f);
  Main m(f.scene());
  ASSERT_EQ(f.ads().shown(), Shown{"banner bottom"});

  f.tap(m.obj(path::claim));
  EXPECT_TRUE(m.ui().isCallPending("menu"));
  // The second tap comes 0.5 s after the first, so the interstitials fall due at about 1.0 s and
  // 1.5 s: half a second from here, then half a second more. Both come before the 2 s return,
  // whose reload would add another banner to the list.
  f.runFor(0.5f);
  f.tap(m.obj(path::claim));  // no second return, but a second interstitial
  const double first = secondsUntil(
      f, [&] { return f.ads().shown().size() == 2; }, 2.0);
  EXPECT_NEAR(first, 0.5, 2.0 * GameFixture::kDt);
  const double second = secondsUntil(
      f, [&] { return f.ads().shown().size() == 3; }, 2.0);
  EXPECT_NEAR(second, 0.5, 2.0 * GameFixture::kDt);
  EXPECT_EQ(f.ads().shown(), (Shown{"banner bottom", "interstitial", "interstitial"}));
}

TEST(Claim, AnInterstitialNotReadyIsSkippedAndTheLevelStillMovesOn) {
  GameFixture f;
  start(f, {.level = 3, .spacialvar = 3});
  showWinPanel(f);
  Main m(f.scene());
  claimAndWait(f);
  EXPECT_EQ(f.ads().shown(), (Shown{"banner bottom", "banner bottom"})) << "one banner per scene start, nothing else";
  EXPECT_EQ(loads(f), 2);
}

TEST(Claim, OnANormalLevelAsksForNoInterstitial) {
  GameFixture f;
  start(f, {.level = 4, .spacialvar = 5});
  f.ads().setInterstitialReady(true);
  showWinPanel(f);
  Main m(f.scene());
  f.tap(m.obj(path::claim));
  // Long enough for the 1 s interstitial delay, yet short of the 2 s reload that would show a
  // second banner.
  f.runFor(1.9f);
  EXPECT_EQ(f.ads().shown(), Shown{"banner bottom"});
}

// --- the loading screen ---------------------------------------------------------------------

TEST(LoadingScreen, LoadsTheMainSceneAfterTwoSeconds) {
  GameFixture f;
  f.defineScene("loading", [](sf::Scene& s) { s.create("loader").add<game::loadingscreen>(); });
  // An empty scene is enough, since only the name of the current scene is checked.
  f.defineScene(menutest::kMainScene, [](sf::Scene&) {});
  f.load("loading");
  const double t = secondsUntil(
      f, [&] { return f.scene().name() == "main_scene"; }, 3.0);
  EXPECT_NEAR(t, 2.0, 2.0 * GameFixture::kDt);
}

}  // namespace
