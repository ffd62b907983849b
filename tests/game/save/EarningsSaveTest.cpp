/*
 * Checks how the coin balance and the high score travel between the game's shared variables and
 * the save store. The fixture stores 100 coins and a high score of 40 and loads the main scene,
 * which brings them into memory; tests then change memory and call saveEarnings(), or hand outside
 * values to takeEarnings() before the scene loads. A SaveJournal on the same file shows which
 * records were written and can refuse one of them. The outcomes hinge on whether a load has run in
 * the current game scene and whether memory differs from the store.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Scenes.h"
#include "game/save/EarningsSave.h"
#include "game/save/SaveJournal.h"
#include "game/state/SharedState.h"
#include "support/GameFixture.h"

namespace {

using game::EarningsSave;
using savetest::SaveJournal;
using savetest::Written;
using sftest::GameFixture;

struct Earnings : ::testing::Test {
  GameFixture f{GameFixture::Store::File};
  void SetUp() override {
    content::registerScenes(f.engine);
    (void)f.store().save("coins", 100);
    (void)f.store().save("highscore", 40);
    f.load(content::kMainScene);
  }
  // Sets totals, not gains: earn(130, 275) after the fixture's 100 coins means a balance of 130,
  // so 30 more than stored.
  void earn(int coins, int highscore) {
    game::coincollectionShared::coinspr = coins;
    game::xpindicatorShared::highscore = highscore;
  }
};

TEST_F(Earnings, OneTransactionHoldsExactlyTheBalanceAndTheHighScore) {
  // Opened after SetUp() has stored 100 and 40, so those two writes are not in the journal.
  SaveJournal journal(f.savePath());
  earn(130, 275);
  EXPECT_EQ(game::saveEarnings(f.engine), EarningsSave::Saved);
  EXPECT_EQ(journal.writes(), (std::vector<Written>{{"coins", "i:130"}, {"highscore", "i:275"}}));
  EXPECT_TRUE(f.logged("coin is save"));

  // Nothing changed since: focus flapping writes nothing more.
  journal.clear();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(game::saveEarnings(f.engine), EarningsSave::Unchanged);
  // Only the high score moves, 275 to 276, yet both records are expected again: the pair is
  // written whole.
  earn(130, 276);
  EXPECT_EQ(game::saveEarnings(f.engine), EarningsSave::Saved);
  EXPECT_EQ(journal.writes(), (std::vector<Written>{{"coins", "i:130"}, {"highscore", "i:276"}}));
}

TEST_F(Earnings, AFailingWriteKeepsBothOldValues) {
  SaveJournal journal(f.savePath());
  // "coins" is written before "highscore", so the refusal comes when the new balance is already in
  // the transaction and must be rolled back with it.
  journal.refuse("highscore");
  earn(130, 275);
  EXPECT_EQ(game::saveEarnings(f.engine), EarningsSave::Failed);
  // The running store would still answer with the values it failed to write, so only a restart
  // shows what the file holds.
  f.restartApp();
  EXPECT_EQ(f.store().load("coins", 0), 100);
  EXPECT_EQ(f.store().load("highscore", 0), 40);
  EXPECT_TRUE(f.logged("coin save failed"));
}

TEST_F(Earnings, NothingIsWrittenBeforeTheGameScenesSaveLoad) {
  SaveJournal journal(f.savePath());
  earn(999, 999);  // what memory holds before a load has brought the saved values in
  f.load(content::kLoadingScene);
  EXPECT_EQ(game::saveEarnings(f.engine), EarningsSave::NotStarted);
  EXPECT_FALSE(game::earningsLoaded(f.engine));
  // The reload is asked for but has not taken effect.
  f.engine.scenes().load(content::kMainScene);
  EXPECT_EQ(game::saveEarnings(f.engine), EarningsSave::NotStarted);
  EXPECT_FALSE(game::earningsLoaded(f.engine));
  for (const Written& w : journal.writes()) {
    EXPECT_NE(w.key, "coins");  // the unload writes the birds' and clouds' places, nothing else
    EXPECT_NE(w.key, "highscore");
  }
  // The requested scene load takes effect in this frame, and its load replaces the 999s with the
  // stored 100 and 40.
  f.frame();
  EXPECT_EQ(game::coincollectionShared::coinspr, 100) << "the load ran";
  EXPECT_TRUE(game::earningsLoaded(f.engine));
  EXPECT_EQ(game::saveEarnings(f.engine), EarningsSave::Unchanged);
}

// Earnings kept outside the store (the browser's copy of the values in memory) taken in at the
// start, before the game scene loads the save.
TEST(EarningsKeptOutside, AreTakenInWhereTheyDifferAndTheGameLoadsThem) {
  struct Case {
    const char* name;
    game::Earnings kept;
    EarningsSave outcome;
    std::vector<Written> writes;
  };
  // The kept values win even when lower: 20 coins replace the stored 100, because spending counts
  // as much as earning.
  const Case cases[] = {
      {"the same as stored", {100, 40}, EarningsSave::Unchanged, {}},
      {"more coins", {250, 40}, EarningsSave::Saved, {{"coins", "i:250"}, {"highscore", "i:40"}}},
      {"coins spent, a new high score", {20, 90}, EarningsSave::Saved, {{"coins", "i:20"}, {"highscore", "i:90"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture f(GameFixture::Store::File);
    content::registerScenes(f.engine);
    (void)f.store().save("coins", 100);
    (void)f.store().save("highscore", 40);
    SaveJournal journal(f.savePath());
    EXPECT_EQ(game::takeEarnings(f.store(), c.kept, f.engine.log()), c.outcome);
    EXPECT_EQ(journal.writes(), c.writes);
    f.load(content::kMainScene);
    EXPECT_EQ(game::earningsInMemory(), c.kept);
  }
}

TEST(EarningsKeptOutside, AFailedTakeIsStillWhatTheGameLoads) {
  GameFixture f(GameFixture::Store::File);
  content::registerScenes(f.engine);
  (void)f.store().save("coins", 100);
  SaveJournal journal(f.savePath());
  journal.refuse("highscore");
  EXPECT_EQ(game::takeEarnings(f.store(), {250, 60}, f.engine.log()), EarningsSave::Failed);
  EXPECT_TRUE(f.logged("save: could not take the earnings kept since the last save (250 coins, high score 60)"));
  // The store keeps the writes it could not make for the session, and tries them again.
  f.load(content::kMainScene);
  EXPECT_EQ(game::earningsInMemory(), (game::Earnings{250, 60}));
}

TEST(EarningsFirstStart, AnEmptyStoreStaysEmptyWhileNothingWasEarned) {
  GameFixture f(GameFixture::Store::File);
  content::registerScenes(f.engine);
  f.load(content::kMainScene);
  SaveJournal journal(f.savePath());
  // With no records, memory and store both stand at 0, so there is no difference to write.
  EXPECT_EQ(game::saveEarnings(f.engine), EarningsSave::Unchanged);
  EXPECT_TRUE(journal.records().empty());
}

}  // namespace
