/*
 * Checks when ad outcomes are delivered and to whom. An outcome raised inside a call is held back
 * until the next engine frame, so the tests act first, confirm that nothing has arrived, then step
 * a frame and look at what the handlers saw. Most of them drive a scripted provider whose
 * readiness and endings are set by hand; one uses the desktop provider with zero durations.
 */
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "AdJournal.h"
#include "platform/common/DesktopAdService.h"
#include "support/EngineFixture.h"
#include "support/ScriptedAdService.h"

namespace {

struct Notifications : ::testing::Test {
  sftest::EngineFixture f;
  // Built on the engine inside f, so f has to stay declared first: members are constructed in this
  // order and destroyed in reverse.
  sf::ScriptedAdService ads{f.engine};
  std::vector<std::string> journal;

  void SetUp() override {
    ads.initialize();
    ads.setRewardedReady(true);
  }
  // The ASSERT leaves only this helper, so a test that calls it carries on after a failure.
  void watchAndComplete() {
    ads.showRewarded();
    ASSERT_TRUE(ads.completeRewarded());
  }
};

TEST_F(Notifications, ArriveAtTheStartOfTheNextFrameOnTheMainThreadNotInsideTheCalls) {
  const std::thread::id mainThread = std::this_thread::get_id();
  // True only around the first f.frame() call, so a handler run from inside showRewarded or
  // completeRewarded would fail its check.
  bool inFrame = false;
  std::vector<std::string> seen;
  ads.subscribeRewardedCompleted([&](const std::string& network, const std::string& placement) {
    seen.push_back(network + "/" + placement);
    EXPECT_TRUE(inFrame);
    EXPECT_EQ(std::this_thread::get_id(), mainThread);
  });
  f.add("noter").add<adtest::FrameNoter>(journal);
  watchAndComplete();
  EXPECT_TRUE(seen.empty());
  inFrame = true;
  f.frame();
  inFrame = false;
  const sf::AdSettings defaults = sf::AdSettings::desktopDefaults();
  EXPECT_EQ(seen, (std::vector<std::string>{defaults.network + "/" + defaults.rewardedPlacement}));
  f.frame();
  EXPECT_EQ(seen.size(), 1u) << "delivered once";
}

TEST_F(Notifications, ADesktopAdThatEndsAtOnceStillReportsInTheNextFrame) {
  sf::AdSettings s = sf::AdSettings::desktopDefaults();
  // With both durations at zero one frame is enough to load, and the show has no time to run, yet
  // its outcome still waits for a frame.
  s.loadSeconds = 0.0f;
  s.rewardedSeconds = 0.0f;
  sf::DesktopAdService desktop(f.engine, s);
  adtest::journalOutcomes(desktop, journal);
  desktop.initialize();
  f.frame();
  ASSERT_TRUE(desktop.isRewardedReady());
  desktop.showRewarded();
  EXPECT_TRUE(journal.empty());
  f.frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"completed " + s.network + "/" + s.rewardedPlacement}));
}

TEST_F(Notifications, UnsubscribedHandlersReceiveNothingEvenWhenRemovedByAnotherHandler) {
  int firstCalls = 0;
  int secondCalls = 0;
  int skippedCalls = 0;
  // The ids are declared ahead of the handlers because the first handler captures them by
  // reference; both are filled in before a frame can deliver anything.
  int second = 0;
  int first = 0;
  first = ads.subscribeRewardedCompleted([&](const std::string&, const std::string&) {
    ++firstCalls;
    ads.unsubscribe(second);
    ads.unsubscribe(first);  // itself, while it runs
  });
  second = ads.subscribeRewardedCompleted([&](const std::string&, const std::string&) { ++secondCalls; });
  ads.subscribeRewardedSkipped([&](const std::string&, const std::string&) { ++skippedCalls; });

  watchAndComplete();
  f.frame();
  EXPECT_EQ(firstCalls, 1);
  EXPECT_EQ(secondCalls, 0) << "removed before its turn";
  EXPECT_EQ(skippedCalls, 0) << "a skip handler hears only skips";

  // A second outcome shows that both removals last: the counts stay at 1 and 0.
  watchAndComplete();
  f.frame();
  EXPECT_EQ(firstCalls, 1);
  EXPECT_EQ(secondCalls, 0);
}

TEST_F(Notifications, TheScriptedProviderRecordsWhatWasShownInOrder) {
  adtest::journalOutcomes(ads, journal);
  ads.showBanner(sf::BannerPosition::Bottom);
  ads.showInterstitial();  // not ready: nothing shown
  ads.setInterstitialReady(true);
  ads.showInterstitial();
  ads.showRewarded();
  EXPECT_TRUE(ads.overlay());
  ads.showRewarded();  // one on screen already
  EXPECT_TRUE(ads.skipRewarded());
  EXPECT_FALSE(ads.completeRewarded()) << "nothing on screen to complete";
  // Showing does not use up readiness in the scripted provider, which is why watchAndComplete
  // works twice in a row, so it is withdrawn by hand here.
  ads.setRewardedReady(false);
  ads.showRewarded();
  f.frame();
  // Six show calls leave three entries; the three refused ones leave no trace.
  EXPECT_EQ(ads.shown(), (std::vector<std::string>{"banner bottom", "interstitial", "rewarded"}));
  const sf::AdSettings d = sf::AdSettings::desktopDefaults();
  EXPECT_EQ(journal, (std::vector<std::string>{"skipped " + d.network + "/" + d.rewardedPlacement}));
}

}  // namespace
