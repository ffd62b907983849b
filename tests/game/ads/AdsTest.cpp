/*
 * Checks how the game's ad glue talks to the ad service and what a rewarded ad gives the player.
 * The tests start the main scene from a saved level and coin balance, request an ad, then end it
 * by hand through the fixture's service. The notification waits for the next frame, and the panel
 * that is up at that time decides between coins, a resumed run or nothing. Later tests reload the
 * scene or remove objects between request and reward, and the last one swaps in a service that
 * only records calls.
 */
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/state/SharedState.h"
#include "game/ui/MenuScene.h"
#include "platform/common/AdService.h"
#include "support/GameFixture.h"

namespace {

using menutest::Main;
namespace path = menutest::path;
using sftest::GameFixture;
using Lines = std::vector<std::string>;
using Shown = std::vector<std::string>;

// Compared with whole log lines by equality, so both texts must match the logged ones exactly.
constexpr const char* kCompleted = "Rewarded ad has completed. The user should be rewarded now.";
constexpr const char* kSkipped = "Rewarded ad was skipped. The user should NOT be rewarded.";

void start(GameFixture& f, std::int32_t coins = 100) {
  // The values are stored before the scene is loaded, so the scene starts out with them. A failed
  // ASSERT here leaves only this helper, not the test that called it.
  ASSERT_TRUE(f.store().save("level", std::int32_t{4}));
  ASSERT_TRUE(f.store().save("coins", coins));
  f.defineScene(menutest::kMainScene, menutest::buildMain);
  f.load(menutest::kMainScene);
}

/// A bomb ended the run: the lose panel is up 1.5 s later, the controller switched off.
void loseRun(GameFixture& f) {
  Main m(f.scene());
  f.tap(m.obj(path::play));
  m.obj(path::controller).deactivate();
  m.gm().EndGame();
  f.runFor(1.6f);
  ASSERT_TRUE(m.up(path::lose));
  ASSERT_FALSE(m.up(path::gameplay));
}

// Counts exact matches, so a notification that was handled twice shows up as 2.
int count(const GameFixture& f, const std::string& line) {
  int n = 0;
  for (const std::string& l : f.logLines()) n += l == line ? 1 : 0;
  return n;
}

// --- the rewarded ad ------------------------------------------------------------------------

TEST(RewardedAd, CompletedOnTheLosePanelContinuesTheRun) {
  GameFixture f;
  start(f);
  loseRun(f);
  Main m(f.scene());
  f.ads().setRewardedReady(true);
  const std::string label = m.text(path::adtext);
  f.tap(m.obj(path::continueButton));
  // The banner comes from the scene's start-up, so it heads the list of shown ads before any
  // rewarded one.
  EXPECT_EQ(f.ads().shown(), (Shown{"banner bottom", "rewarded"}));
  EXPECT_EQ(m.text(path::adtext), label) << "the continue control leaves the label";
  EXPECT_TRUE(m.up(path::lose)) << "nothing before the notification";

  // Clearing the log here lets the last check demand that the completion writes exactly one line.
  f.clearLog();
  // Returns true only when a rewarded ad was on screen to finish; the effects on the scene come
  // with the frame that follows.
  ASSERT_TRUE(f.ads().completeRewarded());
  f.frame();
  EXPECT_FALSE(m.up(path::lose));
  EXPECT_TRUE(m.up(path::gameplay));
  EXPECT_TRUE(m.up(path::controller));
  EXPECT_EQ(m.played(path::gunholder1), Lines{"idle"});
  EXPECT_EQ(m.played(path::gunholder2), Lines{"idle"});
  EXPECT_EQ(game::coincollectionShared::coinspr, 100) << "no coins on the lose panel";
  EXPECT_EQ(f.logLines(), Lines{kCompleted});
}

TEST(RewardedAd, CompletedInTheShopAddsOneHundredFiftyCoinsThatReachTheStoreWithTheNextSave) {
  GameFixture f;
  start(f);
  Main m(f.scene());
  f.tap(m.obj(path::shopButton));
  f.ads().setRewardedReady(true);
  f.tap(m.obj(path::watchAd));
  EXPECT_EQ(m.text(path::adtext), "ad loaded") << "at once, before the ad ends";
  EXPECT_EQ(game::coincollectionShared::coinspr, 100);

  f.clearLog();
  ASSERT_TRUE(f.ads().completeRewarded());
  f.frame();
  EXPECT_EQ(game::coincollectionShared::coinspr, 250);
  // The reward changes the balance in memory only, 100 + 150 = 250; the store still holds the old
  // amount until something saves.
  EXPECT_EQ(f.store().load("coins", std::int32_t{0}), 100);
  EXPECT_TRUE(m.up(path::shop));
  EXPECT_TRUE(m.played(path::gunholder1).empty()) << "no resume from the shop";
  EXPECT_EQ(f.logLines(), Lines{kCompleted});
}

TEST(RewardedAd, TheRewardFollowsThePanelUpWhenItArrives) {
  struct Case {
    const char* name;
    bool shop, lose;
    std::int32_t coinsAfter;
    bool resumed;
  };
  const Case cases[] = {
      {"neither panel", false, false, 100, false},
      {"shop", true, false, 250, false},
      {"lose panel", false, true, 100, true},
      {"both panels", true, true, 250, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture f;
    start(f);
    Main m(f.scene());
    f.ads().setRewardedReady(true);
    // The ad is requested before either panel is up, so the outcome can depend only on the panels
    // present when the reward arrives.
    m.ads().Rewardads();
    if (c.shop) m.obj(path::shop).activate();
    if (c.lose) m.obj(path::lose).activate();
    f.clearLog();
    ASSERT_TRUE(f.ads().completeRewarded());
    f.frame();
    EXPECT_EQ(game::coincollectionShared::coinspr, c.coinsAfter);
    // The lose panel closes whenever it was up, since each case with it also resumes the run. With
    // both panels up the player gets the coins and the resumed run.
    EXPECT_EQ(m.up(path::lose), !c.resumed && c.lose);
    EXPECT_EQ(m.up(path::gameplay), c.resumed);
    EXPECT_EQ(f.logLines(), Lines{kCompleted});
  }
}

TEST(RewardedAd, ABalanceNearTheLimitSaturatesInsteadOfOverflowing) {
  GameFixture f;
  // Only 47 below the largest 32-bit signed value, so adding 150 would overflow; the balance has
  // to stop at 2147483647.
  start(f, 2147483600);
  Main m(f.scene());
  m.obj(path::shop).activate();
  f.ads().setRewardedReady(true);
  m.ads().Rewardads();
  ASSERT_TRUE(f.ads().completeRewarded());
  f.frame();
  EXPECT_EQ(game::coincollectionShared::coinspr, 2147483647);
}

TEST(RewardedAd, SkippedOnlyLogs) {
  GameFixture f;
  start(f);
  loseRun(f);
  Main m(f.scene());
  f.ads().setRewardedReady(true);
  f.tap(m.obj(path::continueButton));
  f.clearLog();
  ASSERT_TRUE(f.ads().skipRewarded());
  f.frame();
  // A skipped ad still ends the request, but the panel stays up and the run is not resumed.
  EXPECT_TRUE(m.up(path::lose));
  EXPECT_FALSE(m.up(path::gameplay));
  EXPECT_EQ(f.logLines(), Lines{kSkipped});
}

TEST(RewardedAd, NotReadySaysSoOnTheLabelAndShowsNothing) {
  struct Case {
    const char* name;
    void (game::MyAdsManager::*request)();
  };
  // The shop and the lose panel use separate request methods; both must answer a missing ad with
  // the same label text.
  const Case cases[] = {{"shop", &game::MyAdsManager::Rewardads},
                        {"lose panel", &game::MyAdsManager::RewardadsforResume}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture f;
    start(f);
    Main m(f.scene());
    (m.ads().*c.request)();
    EXPECT_EQ(m.text(path::adtext), " ad faild");
    EXPECT_EQ(f.ads().shown(), Shown{"banner bottom"});
    EXPECT_FALSE(f.ads().completeRewarded()) << "no ad on screen";
  }
}

// --- lifetimes ------------------------------------------------------------------------------

TEST(RewardedAd, CompletedAfterTheRetryReloadedTheSceneTouchesOnlyTheNewScene) {
  GameFixture f;
  start(f);
  loseRun(f);
  f.ads().setRewardedReady(true);
  // A new Main is made from the current scene for each use, because the reload replaces the scene
  // and its objects.
  f.tap(Main(f.scene()).obj(path::continueButton));
  f.tap(Main(f.scene()).obj(path::retry));  // the reload takes effect at the start of the next frame
  // The ad ends after the retry was tapped but before the reload has happened, so the notification
  // is still waiting when the old scene goes away.
  ASSERT_TRUE(f.ads().completeRewarded());
  f.clearLog();
  f.frame();

  Main next(f.scene());
  EXPECT_EQ(count(f, kCompleted), 1) << "only the new scene's glue hears it";
  EXPECT_TRUE(next.up(path::menu));
  EXPECT_FALSE(next.up(path::gameplay)) << "no resume in a scene that has no lost run";
  EXPECT_TRUE(next.played(path::gunholder1).empty());
}

TEST(RewardedAd, CompletedAfterItsPanelWasRemovedGrantsNothing) {
  GameFixture f;
  start(f);
  Main m(f.scene());
  f.tap(m.obj(path::shopButton));
  f.ads().setRewardedReady(true);
  f.tap(m.obj(path::watchAd));
  // The shop is removed while its ad is still on screen. The completion is logged as usual, but
  // with no panel up there is nothing to grant.
  f.scene().destroy(m.obj(path::shop));
  f.frame();
  ASSERT_EQ(f.scene().findByPath("shop"), nullptr);
  ASSERT_TRUE(f.ads().completeRewarded());
  f.frame();
  EXPECT_EQ(game::coincollectionShared::coinspr, 100);
  EXPECT_TRUE(f.logged(kCompleted));
}

TEST(RewardedAd, TheGlueHearsNothingWhileDisabledOrOnceRemoved) {
  GameFixture f;
  start(f);
  Main m(f.scene());
  m.obj(path::shop).activate();
  f.ads().setRewardedReady(true);

  // The request still works when called directly on the inactive object and the ad can be
  // completed, but the glue does not hear the result.
  m.obj(path::adsmanager).deactivate();
  m.ads().Rewardads();
  ASSERT_TRUE(f.ads().completeRewarded());
  f.frame();
  EXPECT_EQ(game::coincollectionShared::coinspr, 100);

  m.obj(path::adsmanager).activate();
  m.ads().Rewardads();
  ASSERT_TRUE(f.ads().completeRewarded());
  f.frame();
  // A second subscription left over from before would have paid 150 twice and given 400.
  EXPECT_EQ(game::coincollectionShared::coinspr, 250) << "subscribed again, once";

  f.scene().destroy(m.obj(path::adsmanager));
  f.frame();
  f.clearLog();
  // The glue is gone, so the ad is shown through the service directly; the balance stays at 250
  // and nothing is logged.
  f.ads().showRewarded();
  ASSERT_TRUE(f.ads().completeRewarded());
  f.frame();
  EXPECT_EQ(game::coincollectionShared::coinspr, 250);
  EXPECT_FALSE(f.logged(kCompleted));
}

// --- the service ----------------------------------------------------------------------------

/// Counts the calls the glue makes; nothing is ever ready.
class CountingAds final : public sf::AdService {
 public:
  explicit CountingAds(sf::Engine& engine) : AdService(engine) {}
  [[nodiscard]] bool isInitialized() const override {
    calls.push_back("isInitialized");
    return initialized;
  }
  void initialize() override {
    calls.push_back("initialize");
    initialized = true;
  }
  void showBanner(sf::BannerPosition) override { calls.push_back("showBanner"); }
  [[nodiscard]] bool isInterstitialReady() const override { return false; }
  void showInterstitial() override {}
  [[nodiscard]] bool isRewardedReady() const override { return false; }
  void showRewarded() override {}
  [[nodiscard]] sf::BannerState banner() const override { return {}; }
  [[nodiscard]] std::optional<sf::AdOverlay> overlay() const override { return std::nullopt; }
  void close() override {}

  // Mutable because isInitialized() is const and still has to record its call.
  mutable Lines calls;
  bool initialized = false;

 private:
  void tick(float) override {}
};

TEST(AdService, IsInitialisedOnceForTheWholeRun) {
  GameFixture f;
  auto owned = std::make_unique<CountingAds>(f.engine);
  // Taken before the pointer is moved into the engine's services, which own the object from then
  // on.
  CountingAds& ads = *owned;
  // Registered before the scene is loaded, so the glue finds this service when it is created.
  f.engine.services().set<sf::AdService>(std::move(owned));
  start(f);
  EXPECT_EQ(ads.calls, (Lines{"isInitialized", "initialize", "showBanner", "isInitialized"}))
      << "checked when created, and again at start-up after the level flow's banner";

  ads.calls.clear();
  loseRun(f);
  f.tap(Main(f.scene()).obj(path::retry));
  f.frame();
  // No second initialize: the service lives on through the scene reload with its flag set, and
  // only the banner is asked for again.
  EXPECT_EQ(ads.calls, (Lines{"isInitialized", "showBanner", "isInitialized"})) << "a later scene start finds it up";
}

}  // namespace
