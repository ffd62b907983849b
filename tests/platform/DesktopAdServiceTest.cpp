/*
 * Steps the desktop ad provider through frames of fixed length and checks loading, showing,
 * closing and running out. Durations are whole numbers of frames, so a test can look at the last
 * frame before a change and at the change itself. Ad outcomes and the game's own frames go into
 * one journal, whose order tells whether the game ran before or after an outcome was told.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AdJournal.h"
#include "platform/common/DesktopAdService.h"
#include "support/EngineFixture.h"

namespace {

// Frame times and durations that add up exactly in binary floating point.
constexpr float kDt = 0.25f;

sf::AdSettings quickSettings() {
  sf::AdSettings s = sf::AdSettings::desktopDefaults();
  s.network = "net";
  s.rewardedPlacement = "reward-slot";
  // At 0.25 seconds a frame, loading takes 1.0 / 0.25 = 4 frames, an interstitial 12 and a
  // rewarded ad 20. The frame counts in the tests rest on these values.
  s.loadSeconds = 1.0f;
  s.interstitialSeconds = 3.0f;
  s.rewardedSeconds = 5.0f;
  return s;
}

struct DesktopAds : ::testing::Test {
  sftest::EngineFixture f;
  // Refers to the engine in f, so f has to be declared before it.
  sf::DesktopAdService ads{f.engine, quickSettings()};
  std::vector<std::string> journal;

  void SetUp() override { adtest::journalOutcomes(ads, journal); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) f.frame(kDt);
  }
  void initializeAndLoad() {
    ads.initialize();
    frames(4);
    ASSERT_TRUE(ads.isRewardedReady());
    ASSERT_TRUE(ads.isInterstitialReady());
  }
};

TEST_F(DesktopAds, AdsBecomeReadyAfterTheDelayAndAgainAfterEachShow) {
  // Twice the loading time, so a load started by the constructor would have finished by now.
  frames(8);
  EXPECT_FALSE(ads.isInitialized());
  EXPECT_FALSE(ads.isRewardedReady()) << "nothing loads before initialisation";

  ads.initialize();
  EXPECT_TRUE(ads.isInitialized());
  EXPECT_FALSE(ads.isRewardedReady());
  frames(3);
  EXPECT_FALSE(ads.isRewardedReady());
  EXPECT_FALSE(ads.isInterstitialReady());
  frames(1);
  EXPECT_TRUE(ads.isRewardedReady());
  EXPECT_TRUE(ads.isInterstitialReady());

  ads.showRewarded();
  EXPECT_FALSE(ads.isRewardedReady()) << "a shown ad consumes readiness";
  // Each kind has its own readiness: showing the rewarded ad leaves the interstitial ready.
  EXPECT_TRUE(ads.isInterstitialReady());
  frames(20);  // watched to its end
  ASSERT_FALSE(ads.overlay());
  EXPECT_FALSE(ads.isRewardedReady()) << "the next one loads after the show";
  // The loading time counts from the end of the show, so three frames are still too few and the
  // fourth brings the ad.
  frames(3);
  EXPECT_FALSE(ads.isRewardedReady());
  frames(1);
  EXPECT_TRUE(ads.isRewardedReady());
}

TEST_F(DesktopAds, ShowingWhatIsNotReadyShowsNothing) {
  sf::LogCapture lines(f.engine.log());
  ads.showRewarded();
  EXPECT_FALSE(ads.overlay());
  EXPECT_FALSE(f.engine.paused());
  initializeAndLoad();
  ads.showInterstitial();
  ads.showRewarded();  // one ad at a time
  ASSERT_TRUE(ads.overlay());
  EXPECT_EQ(ads.overlay()->kind, sf::AdKind::Interstitial);
  // One line for each refused call: the rewarded ad before initialisation and the one asked for
  // under the interstitial.
  EXPECT_EQ(lines.lines().size(), 2u);
}

struct Watch {
  const char* name;
  sf::AdKind kind;
  int closeAfterFrames;  // -1: never closed
  // Frames stepped while the overlay was up, for example 5.0 / 0.25 = 20 for a rewarded ad watched
  // through.
  int framesShown;
  std::vector<std::string> whenGone;   // the journal once the overlay is gone
  std::vector<std::string> nextFrame;  // what the frame after that adds
};

TEST_F(DesktopAds, ARewardedAdCompletesOnlyWhenWatchedToItsEndAndTheGamePausesUnderEveryAd) {
  // An ad that runs out ends in the ticker at the start of a frame, which then runs unpaused
  // after the outcome went out; a closed one is told at the start of the next frame.
  const Watch cases[] = {
      {"rewarded watched to its end", sf::AdKind::Rewarded, -1, 20, {"completed net/reward-slot", "frame"}, {"frame"}},
      {"rewarded closed early", sf::AdKind::Rewarded, 8, 8, {}, {"skipped net/reward-slot", "frame"}},
      {"rewarded closed a frame before its end",
       sf::AdKind::Rewarded,
       19,
       19,
       {},
       {"skipped net/reward-slot", "frame"}},
      {"interstitial runs out", sf::AdKind::Interstitial, -1, 12, {"frame"}, {"frame"}},
      {"interstitial closed", sf::AdKind::Interstitial, 2, 2, {}, {"frame"}},
  };
  initializeAndLoad();
  f.add("noter").add<adtest::FrameNoter>(journal);
  for (const Watch& c : cases) {
    SCOPED_TRACE(c.name);
    // The kind shown in the previous case needs these four frames to load again.
    frames(4);  // both kinds ready again
    ASSERT_TRUE(c.kind == sf::AdKind::Rewarded ? ads.isRewardedReady() : ads.isInterstitialReady());
    journal.clear();
    const double gameTime = f.engine.time().now();
    c.kind == sf::AdKind::Rewarded ? ads.showRewarded() : ads.showInterstitial();
    ASSERT_TRUE(ads.overlay());
    EXPECT_EQ(ads.overlay()->closeSkips, c.kind == sf::AdKind::Rewarded);

    int shown = 0;
    // The limit of 40 is twice the longest show, so an overlay that never ends gives a wrong count
    // instead of a hang.
    for (; ads.overlay() && shown < 40; ++shown) {
      EXPECT_TRUE(f.engine.paused());
      EXPECT_TRUE(journal.empty()) << "nothing runs and nothing is told while the ad covers the game";
      // Checked before the frame is stepped: closing at 19 means 4.75 of the 5 seconds were shown,
      // which is still a skip.
      if (shown == c.closeAfterFrames) {
        ads.close();
        break;
      }
      f.frame(kDt);
    }
    EXPECT_EQ(shown, c.framesShown);
    EXPECT_FALSE(ads.overlay());
    EXPECT_FALSE(f.engine.paused());
    EXPECT_EQ(journal, c.whenGone);
    // An ad that runs out frees the frame it ends in, so game time has moved by 0.25 already.
    // After a close no frame has run yet, and the empty whenGone list marks that case.
    const double resumed = c.whenGone.empty() ? 0.0 : kDt;
    EXPECT_EQ(f.engine.time().now(), gameTime + resumed) << "game time stood still under the ad";
    journal.clear();
    f.frame(kDt);
    EXPECT_EQ(journal, c.nextFrame);
  }
}

TEST_F(DesktopAds, TheOverlayCountsDownInRealTimeAndAGamePausedBeforeStaysPaused) {
  initializeAndLoad();
  f.engine.setPaused(true);  // the app went to the background, say
  ads.showRewarded();
  std::vector<float> left;
  for (int i = 0; i < 3; ++i) {
    left.push_back(ads.overlay()->secondsLeft);
    f.frame(kDt);
  }
  EXPECT_EQ(left, (std::vector<float>{5.0f, 4.75f, 4.5f}));
  // Three of the twenty frames are already used, so the ad ends after 17 of these; the other three
  // would reveal a game that had wrongly resumed.
  frames(20);
  EXPECT_FALSE(ads.overlay());
  EXPECT_TRUE(f.engine.paused());
  // The outcome is delivered even though the engine is still paused.
  EXPECT_EQ(journal, (std::vector<std::string>{"completed net/reward-slot"}));
}

TEST_F(DesktopAds, TheBannerStaysWhereTheGamePutIt) {
  EXPECT_FALSE(ads.banner().shown);
  ads.showBanner(sf::BannerPosition::Bottom);
  frames(10);
  EXPECT_TRUE(ads.banner().shown);
  EXPECT_EQ(ads.banner().position, sf::BannerPosition::Bottom);
}

}  // namespace
