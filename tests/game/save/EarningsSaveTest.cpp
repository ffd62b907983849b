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
  void earn(int coins, int highscore) {
    game::coincollectionShared::coinspr = coins;
    game::xpindicatorShared::highscore = highscore;
  }
};

TEST_F(Earnings, OneTransactionHoldsExactlyTheBalanceAndTheHighScore) {
  SaveJournal journal(f.savePath());
  earn(130, 275);
  EXPECT_EQ(game::saveEarnings(f.engine), EarningsSave::Saved);
  EXPECT_EQ(journal.writes(), (std::vector<Written>{{"coins", "i:130"}, {"highscore", "i:275"}}));
  EXPECT_TRUE(f.logged("coin is save"));

  // Nothing changed since: focus flapping writes nothing more.
  journal.clear();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(game::saveEarnings(f.engine), EarningsSave::Unchanged);
  earn(130, 276);
  EXPECT_EQ(game::saveEarnings(f.engine), EarningsSave::Saved);
  EXPECT_EQ(journal.writes(), (std::vector<Written>{{"coins", "i:130"}, {"highscore", "i:276"}}));
}

TEST_F(Earnings, AFailingWriteKeepsBothOldValues) {
  SaveJournal journal(f.savePath());
  journal.refuse("highscore");
  earn(130, 275);
  EXPECT_EQ(game::saveEarnings(f.engine), EarningsSave::Failed);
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
  // The reload is asked for but has not taken effect.
  f.engine.scenes().load(content::kMainScene);
  EXPECT_EQ(game::saveEarnings(f.engine), EarningsSave::NotStarted);
  for (const Written& w : journal.writes()) {
    EXPECT_NE(w.key, "coins");  // the unload writes the birds' and clouds' places, nothing else
    EXPECT_NE(w.key, "highscore");
  }
  f.frame();
  EXPECT_EQ(game::coincollectionShared::coinspr, 100) << "the load ran";
  EXPECT_EQ(game::saveEarnings(f.engine), EarningsSave::Unchanged);
}

TEST(EarningsFirstStart, AnEmptyStoreStaysEmptyWhileNothingWasEarned) {
  GameFixture f(GameFixture::Store::File);
  content::registerScenes(f.engine);
  f.load(content::kMainScene);
  SaveJournal journal(f.savePath());
  EXPECT_EQ(game::saveEarnings(f.engine), EarningsSave::Unchanged);
  EXPECT_TRUE(journal.records().empty());
}

}  // namespace
