/*
 * Checks buying and selecting guns against the shared state, the shown models, the log, the sounds
 * and the stored records. A purchase runs through Buy, which compares the price with coinspr,
 * takes it, sets it to 0, hides the tag, shows the gun and stores five or six records as one
 * batch. shopmechanism keeps gunNo and the shown model in step. After loading the scene again a
 * test must call reload, because the Shop view refers to objects of the scene it was made from.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "game/save/SaveJournal.h"
#include "game/shop/ShopScene.h"
#include "game/state/SharedState.h"
#include "support/GameFixture.h"

namespace {

using savetest::SaveJournal;
using savetest::Written;
using sftest::GameFixture;
using shoptest::Shop;
using namespace game;

// A file store with a journal, the shop scene loaded and its records read, the log cleared.
struct ShopFixture {
  // The journal is built from the fixture's save path, so f must stay declared before it.
  ShopFixture() : f(GameFixture::Store::File), journal(f.savePath()) {
    shoptest::loadShop(f);
    reload();
  }
  void reload() {
    shop = std::make_unique<Shop>(f.scene());
    // The saved state is read before setgun, which picks the model from gunNo.
    shop->saveLoad.Load();
    shop->mech.setgun();
    shop->open();
    f.clearLog();
  }
  // The record names the tag by its path and ends in 0 for hidden, which keeps a bought gun's tag
  // hidden in a later run.
  std::string tagRecord(std::size_t slot) { return "o:" + shoptest::tagPath(slot) + ":0"; }

  GameFixture f;
  SaveJournal journal;
  std::unique_ptr<Shop> shop;
};

TEST(Shop, APurchaseTakesThePriceShowsTheGunAndWritesItsRecordsInOrder) {
  struct Case {
    std::size_t slot;
    std::int32_t balance;
    std::vector<Written> gunRecords;  // between "var" and "gunNo"
    std::int32_t gunNo;
    std::vector<std::string> lines;
  };
  // Each balance covers its price: slot 0 leaves 3500 - 3000 = 500, slots 2 and 4 leave nothing.
  // Only the pistol writes an extra record, and only the sci-fi gun adds a second log line.
  const Case cases[] = {
      {0, 3500, {{"scifiprice", "i:0"}}, 1, {"coin is save", "sci fi gun"}},
      {1, 2600, {{"goldgunprice", "i:0"}}, 2, {"coin is save"}},
      {2, 300, {{"pistol", "b:1"}, {"pistolprice", "i:0"}}, 3, {"coin is save"}},  // exactly enough
      {3, 1501, {{"watergunprice", "i:0"}}, 4, {"coin is save"}},
      {4, 2000, {{"candygunprice", "i:0"}}, 5, {"coin is save"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("slot " + std::to_string(c.slot));
    ShopFixture s;
    coincollectionShared::coinspr = c.balance;
    // Read before Buy, which sets the price to 0.
    const std::int32_t price = s.shop->button(c.slot).price;

    s.shop->button(c.slot).Buy();

    const std::int32_t left = c.balance - price;
    // The tag's record is keyed by the new value of var: it starts at 1 and the purchase makes it
    // 2, so the tag goes under "2".
    std::vector<Written> expected = {
        {"coins", "i:" + std::to_string(left)}, {"2", s.tagRecord(c.slot)}, {"var", "i:2"}};
    expected.insert(expected.end(), c.gunRecords.begin(), c.gunRecords.end());
    expected.push_back({"gunNo", "i:" + std::to_string(c.gunNo)});
    EXPECT_EQ(s.journal.writes(), expected);
    EXPECT_EQ(s.f.logLines(), c.lines);
    EXPECT_EQ(shoptest::played(s.f), std::vector<std::string>{shoptest::kGunChangeSound});
    EXPECT_EQ(coincollectionShared::coinspr, left);
    EXPECT_EQ(s.shop->button(c.slot).price, 0);
    EXPECT_FALSE(s.shop->tag(c.slot).isActive());
    EXPECT_EQ(s.shop->shownModels(), std::to_string(c.gunNo));
    EXPECT_TRUE(s.shop->button(c.slot).GunR->isActive());
    EXPECT_EQ(shopmechanismShared::gunNo, c.gunNo);
    EXPECT_EQ(buygunShared::var, 2);
    EXPECT_EQ(GameManagerShared::pistol, c.gunNo == 3);
  }
}

TEST(Shop, TooLittleMoneyLogsAndChangesNothing) {
  ShopFixture s;
  coincollectionShared::coinspr = 2999;
  s.f.frame();
  s.shop->button(0).Buy();
  s.f.frame();
  EXPECT_EQ(s.f.logLines(), std::vector<std::string>{"not enough moneym"});
  EXPECT_TRUE(shoptest::played(s.f).empty());
  EXPECT_EQ(coincollectionShared::coinspr, 2999);
  EXPECT_EQ(s.shop->button(0).price, 3000);
  EXPECT_EQ(s.shop->button(0).pricetext->text, "3000");
  EXPECT_TRUE(s.shop->tag(0).isActive());
  EXPECT_EQ(s.shop->shownModels(), "0");
  EXPECT_EQ(buygunShared::var, 1);
  EXPECT_EQ(shopmechanismShared::gunNo, 0);
  EXPECT_TRUE(s.journal.writes().empty());
}

TEST(Shop, ABoughtGunIsSelectedAgainForFreeAndStillCountsAsAPurchase) {
  ShopFixture s;
  coincollectionShared::coinspr = 10000;
  s.shop->button(1).Buy();  // gold, 2500
  s.shop->button(3).Buy();  // water, 1500
  s.f.frame();
  EXPECT_EQ(s.shop->button(1).pricetext->text, "0");
  s.journal.clear();
  s.f.clearLog();

  // The price is 0 now, so the balance stays at 10000 - 2500 - 1500 = 6000, yet var still goes
  // from 3 to 4 and a second record for the same tag is written.
  s.shop->button(1).Buy();

  EXPECT_EQ(coincollectionShared::coinspr, 6000);
  EXPECT_EQ(buygunShared::var, 4);
  EXPECT_EQ(
      s.journal.writes(),
      (std::vector<Written>{
          {"coins", "i:6000"}, {"4", s.tagRecord(1)}, {"var", "i:4"}, {"goldgunprice", "i:0"}, {"gunNo", "i:2"}}));
  EXPECT_EQ(s.f.logLines(), std::vector<std::string>{"coin is save"});
  EXPECT_EQ(s.shop->shownModels(), "2");
}

TEST(Shop, VarStopsAtSevenAndLaterPurchasesReplaceRecordSeven) {
  ShopFixture s;
  coincollectionShared::coinspr = 100000;
  // One below the top value: the first purchase raises var to 7 and the second leaves it there, so
  // both tags are written under "7".
  buygunShared::var = 6;
  s.shop->button(0).Buy();
  EXPECT_EQ(buygunShared::var, 7);
  s.shop->button(4).Buy();
  EXPECT_EQ(buygunShared::var, 7);
  const auto writes = s.journal.writes();
  ASSERT_EQ(writes.size(), 10u);
  EXPECT_EQ(writes[1], (Written{"7", s.tagRecord(0)}));
  EXPECT_EQ(writes[6], (Written{"7", s.tagRecord(4)}));
  EXPECT_EQ(writes[7], (Written{"var", "i:7"}));

  // The sci-fi gun's only tag record is gone: a new run shows its tag again, its price stays 0.
  s.f.restartApp();
  s.f.load("shop");
  s.reload();
  EXPECT_TRUE(s.shop->tag(0).isActive());
  EXPECT_EQ(s.shop->button(0).price, 0);
  EXPECT_FALSE(s.shop->tag(4).isActive());
  EXPECT_EQ(s.shop->shownModels(), "5");
}

TEST(Shop, APurchaseThatCannotBeStoredWholeStoresNothing) {
  ShopFixture s;
  // Stores exactly the price of the gun, so there is an earlier record that must survive the
  // failed batch.
  ASSERT_TRUE(s.f.store().save("coins", std::int32_t{3000}));
  s.f.load("shop");
  s.reload();
  s.journal.refuse("gunNo");  // the last record of a purchase

  s.shop->button(0).Buy();

  ASSERT_EQ(s.f.logLines().size(), 3u);
  EXPECT_TRUE(s.f.logLines()[0].starts_with("save store: could not write a batch of 5 records")) << s.f.logLines()[0];
  EXPECT_EQ(s.f.logLines()[1], "coin save failed");
  EXPECT_EQ(s.f.logLines()[2], "sci fi gun");
  // None of the four records ahead of gunNo is kept either, so the stored balance does not drop
  // without the gun being stored.
  EXPECT_EQ(s.journal.records(), (std::vector<Written>{{"coins", "i:3000"}}));

  s.f.restartApp();
  s.f.load("shop");
  s.reload();
  EXPECT_EQ(coincollectionShared::coinspr, 3000);
  EXPECT_EQ(buygunShared::var, 1);
  EXPECT_EQ(shopmechanismShared::gunNo, 0);
  EXPECT_EQ(s.shop->button(0).price, 3000);
  EXPECT_TRUE(s.shop->tag(0).isActive());
  EXPECT_EQ(s.shop->shownModels(), "0");
}

TEST(Shop, ThePurchaseSubtractionHoldsAtTheIntLimit) {
  ShopFixture s;
  coincollectionShared::coinspr = std::numeric_limits<std::int32_t>::max() - 5;
  // Taking away -10 adds 10 to a balance 5 below the limit; the result must stop at the limit
  // instead of overflowing.
  s.shop->button(0).price = -10;
  s.shop->button(0).Buy();
  EXPECT_EQ(coincollectionShared::coinspr, std::numeric_limits<std::int32_t>::max());
}

TEST(Shop, SetgunShowsTheModelOfTheGunInUse) {
  for (int gun = 0; gun <= 5; ++gun) {
    SCOPED_TRACE("gun " + std::to_string(gun));
    GameFixture f;
    shoptest::loadShop(f);
    Shop shop(f.scene());
    shopmechanismShared::gunNo = gun;
    shop.mech.setgun();
    // The whole string is compared, so a second model left showing would fail too.
    EXPECT_EQ(shop.shownModels(), std::to_string(gun));
  }
}

TEST(Shop, TheDefaultGunHidesEveryBoughtGunAndKeepsItBought) {
  ShopFixture s;
  coincollectionShared::coinspr = 400;
  s.shop->button(2).Buy();  // the pistol
  s.journal.clear();

  s.shop->mech.defaultgun();

  EXPECT_EQ(shoptest::played(s.f), (std::vector<std::string>{shoptest::kGunChangeSound, shoptest::kGunChangeSound}));
  EXPECT_EQ(shopmechanismShared::gunNo, 0);
  EXPECT_EQ(s.shop->shownModels(), "0");
  EXPECT_EQ(s.journal.writes(), (std::vector<Written>{{"gunNo", "i:0"}}));
  EXPECT_EQ(s.shop->button(2).price, 0);
  EXPECT_FALSE(s.shop->tag(2).isActive());
  // The flag tells that the pistol was bought, not that it is in use.
  EXPECT_TRUE(GameManagerShared::pistol);

  s.f.restartApp();
  s.f.load("shop");
  s.reload();
  EXPECT_EQ(s.shop->shownModels(), "0");
  EXPECT_EQ(s.shop->button(2).price, 0);
  EXPECT_FALSE(s.shop->tag(2).isActive());
  EXPECT_TRUE(GameManagerShared::pistol);
}

TEST(Shop, SavedPricesReplaceTheDefaultsAndANegativeOneTakesTheDefault) {
  GameFixture f;
  EXPECT_TRUE(f.store().save("scifiprice", -1));
  EXPECT_TRUE(f.store().save("goldgunprice", 0));
  EXPECT_TRUE(f.store().save("pistolprice", 120));
  shoptest::loadShop(f);  // the shop's start-up reads the prices
  Shop shop(f.scene());
  // Slot 0 falls back from -1 to 3000, slot 1 keeps its valid 0, slot 2 takes 120, and the last
  // two have no record and keep their defaults.
  const std::int32_t prices[] = {3000, 0, 120, 1500, 2000};
  for (std::size_t slot = 0; slot < 5; ++slot) EXPECT_EQ(shop.button(slot).price, prices[slot]) << "slot " << slot;
  EXPECT_EQ(f.logLines().back(), "save: record \"scifiprice\" held -1; using 3000");
  EXPECT_EQ(f.logLines().size(), 3u);  // after "loaded scene test" and "loaded scene shop"
}

TEST(Shop, AShortButtonArrayIsNeverIndexedPastItsEnd) {
  ShopFixture s;
  s.shop->mech.buttons = {s.shop->mech.buttons[0], s.shop->mech.buttons[1]};
  // A marker value: loadgunprice must still set slot 0 although slots 2 to 4 have no button.
  s.shop->button(0).price = 1;
  s.shop->mech.loadgunprice();
  EXPECT_EQ(s.shop->button(0).price, 3000);
  s.shop->model(5).activate();  // the candy gun, whose button is not in the array
  // The default gun is still shown too, and setgunvar has to settle on 5.
  s.shop->mech.setgunvar();
  EXPECT_EQ(shopmechanismShared::gunNo, 5);
  EXPECT_EQ(s.journal.writes(), (std::vector<Written>{{"gunNo", "i:5"}}));
}

}  // namespace
