/*
 * Tests the SaveLoad component inside the shop scene. Load() copies records from the store into
 * the game's shared variables and the volume slider, putting defaults where a record is missing
 * and a usable value where it is not; Save() writes fourteen records as one batch. The tests set
 * those variables or store records directly, make the call through the Shop helper, then compare
 * memory, log and store, with a SaveJournal where the written records matter. The shared variables
 * are statics that outlive a fixture, so a test has to set what it depends on, and the log is
 * cleared just before the call whose lines are counted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "engine/core/TextFormat.h"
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

// Returns the matching lines in log order. The prefix "save" catches both the load's "save: ..."
// and the store's "save store: ..." lines, but not "coin is save".
std::vector<std::string> linesStartingWith(const GameFixture& f, std::string_view prefix) {
  std::vector<std::string> out;
  for (const auto& line : f.logLines()) {
    if (line.starts_with(prefix)) out.push_back(line);
  }
  return out;
}

TEST(SaveLoad, AnEmptyStoreGivesEveryDefaultAndStaysEmpty) {
  GameFixture f(GameFixture::Store::File);
  // Opened before the shop is loaded, so the checks for no writes at the end cover the scene's
  // start-up as well as Load().
  SaveJournal journal(f.savePath());
  shoptest::loadShop(f);
  Shop shop(f.scene());
  f.clearLog();
  // Values the load must overwrite.
  GameManagerShared::level = 9;
  GameManagerShared::healthbarmaxValue = 9;
  GameManagerShared::spacialvar = 9;
  GameManagerShared::pistol = true;
  creater2Shared::difficulty = 9;
  creater2Shared::enemy = 9;
  creater2Shared::enemyIntervalmin = 9;
  creater2Shared::enemyIntervalmax = 9;
  coincollectionShared::coinspr = 9;
  xpindicatorShared::highscore = 9;
  unlockbarShared::fillvalue = unlockbarShared::fillvaluepine = 0.5f;
  unlockbarShared::fillvalueguava = unlockbarShared::fillvaluepapaya = 0.5f;
  shopmechanismShared::gunNo = 4;
  buygunShared::var = 5;
  controller1Shared::vibrate = false;
  // The volume has no shared variable: Load() puts it straight into the slider, so the stale value
  // has to be set there.
  shop.slider.setValue(0.2f);

  shop.saveLoad.Load();

  EXPECT_EQ(GameManagerShared::level, 1);
  EXPECT_EQ(creater2Shared::difficulty, 2);
  EXPECT_EQ(xpindicatorShared::highscore, 0);
  EXPECT_EQ(creater2Shared::enemyIntervalmin, 25);
  EXPECT_EQ(creater2Shared::enemyIntervalmax, 30);
  EXPECT_EQ(GameManagerShared::healthbarmaxValue, 20);
  EXPECT_EQ(coincollectionShared::coinspr, 0);
  EXPECT_EQ(creater2Shared::enemy, 1);
  EXPECT_EQ(unlockbarShared::fillvalue, 0.0f);
  EXPECT_EQ(unlockbarShared::fillvaluepine, 0.0f);
  EXPECT_EQ(unlockbarShared::fillvalueguava, 0.0f);
  EXPECT_EQ(unlockbarShared::fillvaluepapaya, 0.0f);
  EXPECT_EQ(shopmechanismShared::gunNo, 0);
  EXPECT_EQ(GameManagerShared::spacialvar, 3);
  EXPECT_EQ(buygunShared::var, 1);
  EXPECT_FALSE(GameManagerShared::pistol);
  EXPECT_TRUE(controller1Shared::vibrate);
  EXPECT_EQ(shop.slider.value(), 1.0f);
  // The shop's start-up read the prices: sci-fi, gold, pistol, water, candy.
  const std::int32_t prices[] = {3000, 2500, 300, 1500, 2000};
  for (std::size_t slot = 0; slot < 5; ++slot) EXPECT_EQ(shop.button(slot).price, prices[slot]) << "slot " << slot;
  // No gun-tag record was asked for, nothing was sanitised, nothing was written.
  EXPECT_TRUE(f.logLines().empty()) << f.logLines().front();
  EXPECT_TRUE(journal.writes().empty());
  // writes() would miss anything stored before the journal was opened; records() reads the whole
  // file and so closes that gap.
  EXPECT_TRUE(journal.records().empty());
}

TEST(SaveLoad, SaveWritesTheLevelEndRecordsInOrderAndLogsTheCoinsAfterTheCommit) {
  GameFixture f(GameFixture::Store::File);
  SaveJournal journal(f.savePath());
  shoptest::loadShop(f);
  Shop shop(f.scene());
  // The values below all differ from the defaults Load() falls back on, and the four unlock
  // amounts differ from each other, so a skipped or swapped record shows up in the list.
  GameManagerShared::level = 7;
  creater2Shared::difficulty = 4;
  xpindicatorShared::highscore = 321;
  unlockbarShared::fillvalue = 0.4f;
  unlockbarShared::fillvaluepine = 0.3f;
  unlockbarShared::fillvalueguava = 0.2f;
  unlockbarShared::fillvaluepapaya = 0.1f;
  creater2Shared::enemyIntervalmin = 21;
  creater2Shared::enemyIntervalmax = 26;
  GameManagerShared::healthbarmaxValue = 30;
  coincollectionShared::coinspr = 450;
  coincollectionShared::coins = 12;  // the animated count is never saved
  creater2Shared::enemy = 2;
  GameManagerShared::spacialvar = 9;
  shop.slider.setValue(0.25f);
  f.clearLog();

  shop.saveLoad.Save();

  // The order is part of the expectation, since the journal lists inserts as they happened. gunNo,
  // var and vibrate are read by Load() but are not in this batch. Floats are compared as text with
  // seven significant digits, so 0.4f reads "f:0.4".
  const std::vector<Written> expected = {
      {"level", "i:7"},
      {"difficulty", "i:4"},
      {"highscore", "i:321"},
      {"unlockamount", "f:0.4"},
      {"unlockamountpine", "f:0.3"},
      {"unlockamountguava", "f:0.2"},
      {"unlockamountpapaya", "f:0.1"},
      {"enemyIntervalmin", "i:21"},
      {"enemyIntervalmax", "i:26"},
      {"healthbarmaxValue", "i:30"},
      {"coins", "i:450"},
      {"enemy", "i:2"},
      {"spacialvar", "i:9"},
      {"volume", "f:0.25"},
  };
  EXPECT_EQ(journal.writes(), expected);
  // The whole log is compared, so a second line, or a failure line beside this one, would fail the
  // test.
  EXPECT_EQ(f.logLines(), std::vector<std::string>{"coin is save"});
}

TEST(SaveLoad, ASaveThatFailsMidwayLeavesTheStoreAsItWas) {
  GameFixture f(GameFixture::Store::File);
  shoptest::loadShop(f);
  Shop shop(f.scene());
  ASSERT_TRUE(f.store().save("level", std::int32_t{4}));
  ASSERT_TRUE(f.store().save("coins", std::int32_t{80}));
  // The two records above are written first, so they are in place before the refusal below and are
  // what must survive it.
  SaveJournal journal(f.savePath());
  journal.refuse("enemy");  // after "coins" in the save order
  GameManagerShared::level = 5;
  coincollectionShared::coinspr = 500;
  f.clearLog();

  shop.saveLoad.Save();

  // Read from the file by a separate inspecting store, because the running one would answer with
  // the unsaved 5 and 500. The list is ordered by key, so "coins" stands before "level" whatever
  // the order of saving.
  EXPECT_EQ(journal.records(), (std::vector<Written>{{"coins", "i:80"}, {"level", "i:4"}}));
  // Stops the test here when a line is missing, as the two checks below index into the list.
  ASSERT_EQ(f.logLines().size(), 2u);
  // Fourteen is the number of records Save() writes, as listed in the test above; a record added
  // to Save() changes this text too.
  EXPECT_TRUE(f.logLines()[0].starts_with("save store: could not write a batch of 14 records")) << f.logLines()[0];
  EXPECT_EQ(f.logLines()[1], "coin save failed");
}

TEST(SaveLoad, TheReloadAfterAFailedSaveKeepsTheSessionAndTheNextSaveStoresIt) {
  GameFixture f(GameFixture::Store::File);
  shoptest::loadShop(f);
  Shop shop(f.scene());
  ASSERT_TRUE(f.store().save("level", std::int32_t{4}));
  SaveJournal journal(f.savePath());
  journal.refuse("enemy");
  GameManagerShared::level = 5;
  coincollectionShared::coinspr = 500;
  shop.saveLoad.Save();
  // The level end reloads the scene, and the load reads the store again.
  GameManagerShared::level = 1;
  coincollectionShared::coinspr = 0;
  shop.saveLoad.Load();
  EXPECT_EQ(GameManagerShared::level, 5);
  EXPECT_EQ(coincollectionShared::coinspr, 500);

  // The refusing trigger lives in the database file, not in the journal object, and SaveJournal
  // has no call to lift it. A separate connection drops it by the name refuse() builds: "refuse_"
  // plus the key.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(f.savePath().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "DROP TRIGGER refuse_enemy", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  // Only the level changes before the second save; the 500 coins are those the reload brought
  // back, so finding them in the file shows that the failed save was not lost.
  GameManagerShared::level = 6;
  shop.saveLoad.Save();
  const std::vector<Written> stored = journal.records();
  // Looks for single records instead of comparing the list, since a successful Save() stores the
  // other twelve as well.
  EXPECT_NE(std::find(stored.begin(), stored.end(), Written{"level", "i:6"}), stored.end());
  EXPECT_NE(std::find(stored.begin(), stored.end(), Written{"coins", "i:500"}), stored.end());
}

// The log meant here is SQLite's write-ahead log, the "-wal" file beside the database, where
// commits collect until a checkpoint copies them into the main file. Save() has to leave it at
// zero bytes, so that the database file alone holds the progress.
TEST(SaveLoad, ALevelEndSaveLeavesAnEmptyLog) {
  GameFixture f(GameFixture::Store::File);
  shoptest::loadShop(f);
  Shop shop(f.scene());
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(f.store().save("coins", std::int32_t{i}));
  // Without this check the test could pass for nothing: the three small saves must have left
  // something in the log for Save() to clear.
  ASSERT_GT(std::filesystem::file_size(f.savePath() + "-wal"), 0u);
  shop.saveLoad.Save();
  EXPECT_EQ(std::filesystem::file_size(f.savePath() + "-wal"), 0u) << "copied into the file and truncated";
}

TEST(SaveLoad, CoinIsSaveIsLoggedOnlyForAWriteThatSucceeded) {
  struct Case {
    const char* name;
    bool writable;
    std::function<void(Shop&)> run;
    std::vector<std::string> lines;  // "*" matches the store's own failure line
  };
  const Case cases[] = {
      {"savecoin", true, [](Shop& s) { s.saveLoad.savecoin(); }, {"coin is save"}},
      {"savecoin, unwritable", false, [](Shop& s) { s.saveLoad.savecoin(); }, {"*", "coin save failed"}},
      {"Save, unwritable", false, [](Shop& s) { s.saveLoad.Save(); }, {"*", "coin save failed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture f(GameFixture::Store::File);
    shoptest::loadShop(f);
    Shop shop(f.scene());
    if (!c.writable) {
      // A store whose folder is a regular file: it cannot open, so every write fails.
      const auto blocker = std::filesystem::path(f.savePath()).parent_path() / "blocker";
      // The temporary stream closes at the end of the statement, so the file exists before the
      // store below tries to use it as a folder.
      std::ofstream(blocker) << "x";
      // Takes the place of the fixture's store. This comes after loadShop(), so the scene starts
      // normally and only the writes that follow can fail.
      f.engine.services().set<sf::SaveStore>(
          std::make_unique<sf::SaveStore>(f.engine.log(), (blocker / "save.db").string()));
    }
    coincollectionShared::coinspr = 77;
    f.clearLog();
    c.run(shop);
    // An assertion that fails here ends the whole test, not just this case; the loop below needs
    // both lists to be equally long.
    ASSERT_EQ(f.logLines().size(), c.lines.size());
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      if (c.lines[i] == "*") {
        EXPECT_TRUE(f.logLines()[i].starts_with("save store: could not write")) << f.logLines()[i];
      } else {
        EXPECT_EQ(f.logLines()[i], c.lines[i]);
      }
    }
    // The default of -1 keeps a missing record apart from a balance of 77.
    EXPECT_EQ(f.store().load("coins", std::int32_t{-1}), 77) << "the session keeps it, stored or not";
  }
}

TEST(SaveLoad, ANewRunOfTheAppRestoresEverythingAndHidesBoughtTagsAgain) {
  GameFixture f(GameFixture::Store::File);
  shoptest::loadShop(f);
  {
    // Shop is built on the current scene, so it lives in its own block and is gone before
    // restartApp() below.
    Shop shop(f.scene());
    shop.saveLoad.Load();
    // Set after Load(), which would otherwise put the balance back to 0. The two purchases leave
    // 5000 - 3000 - 300 = 1700.
    coincollectionShared::coinspr = 5000;
    shop.button(0).Buy();  // sci-fi, 3000
    shop.button(2).Buy();  // pistol, 300
    GameManagerShared::level = 6;
    creater2Shared::difficulty = 5;
    xpindicatorShared::highscore = 88;
    unlockbarShared::fillvalue = 1.0f;
    unlockbarShared::fillvaluepine = 0.6f;
    creater2Shared::enemyIntervalmin = 19;
    creater2Shared::enemyIntervalmax = 24;
    GameManagerShared::healthbarmaxValue = 35;
    creater2Shared::enemy = 2;
    GameManagerShared::spacialvar = 7;
    shop.slider.setValue(0.3f);
    // Save() does not write the gun records, so what the restart finds of var, gunNo, the pistol
    // and the hidden tags must have been stored by the two Buy() calls.
    shop.saveLoad.Save();
  }
  f.restartApp();
  f.load("shop");
  Shop shop(f.scene());
  ASSERT_TRUE(shop.tag(0).isActive());  // the fresh scene shows every tag until the load
  shop.saveLoad.Load();
  // Has to follow Load(), which brings back the gunNo that decides which model is shown.
  shop.mech.setgun();

  EXPECT_EQ(GameManagerShared::level, 6);
  EXPECT_EQ(creater2Shared::difficulty, 5);
  EXPECT_EQ(xpindicatorShared::highscore, 88);
  EXPECT_EQ(unlockbarShared::fillvalue, 1.0f);
  EXPECT_EQ(unlockbarShared::fillvaluepine, 0.6f);
  EXPECT_EQ(unlockbarShared::fillvalueguava, 0.0f);
  EXPECT_EQ(creater2Shared::enemyIntervalmin, 19);
  EXPECT_EQ(creater2Shared::enemyIntervalmax, 24);
  EXPECT_EQ(GameManagerShared::healthbarmaxValue, 35);
  EXPECT_EQ(coincollectionShared::coinspr, 1700);
  EXPECT_EQ(creater2Shared::enemy, 2);
  EXPECT_EQ(GameManagerShared::spacialvar, 7);
  // var starts at 1 and goes up by one with each purchase, so two purchases give 3.
  EXPECT_EQ(buygunShared::var, 3);
  EXPECT_TRUE(GameManagerShared::pistol);
  // The gun selected is the pistol, the last one bought, not the sci-fi gun bought first.
  EXPECT_EQ(shopmechanismShared::gunNo, 3);
  EXPECT_EQ(shop.slider.value(), 0.3f);
  EXPECT_FALSE(shop.tag(0).isActive());
  EXPECT_TRUE(shop.tag(1).isActive());
  EXPECT_FALSE(shop.tag(2).isActive());
  EXPECT_EQ(shop.shownModels(), "3");
  // A bought gun's price reads 0 after the restart; the three others keep the prices they have in
  // an empty store.
  const std::int32_t prices[] = {0, 2500, 0, 1500, 2000};
  for (std::size_t slot = 0; slot < 5; ++slot) EXPECT_EQ(shop.button(slot).price, prices[slot]) << "slot " << slot;
}

TEST(SaveLoad, ValuesTheGameCannotUseAreBroughtToTheNearestSoundValueWithOneLine) {
  using Store = sf::SaveStore;
  constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  // Both helpers turn values into text, so one expected string can hold an int, a float or a pair
  // such as "25/30".
  auto i = [](std::int32_t v) { return sf::formatInt(v); };
  auto fl = [](float v) { return sf::formatFloat(v); };
  struct Case {
    const char* name;
    const char* key;  // named in the log line
    std::function<void(Store&)> write;
    // Left null for the volume cases, whose result is read from the slider of the Shop that each
    // case builds for itself.
    std::function<std::string()> value;
    std::string expected;
  };
  // Where a range has a nearest end, the value goes there: difficulty 1 becomes 2 and 8 becomes 7,
  // enemy stays within 1 to 2, unlock amounts within 0 to 1. Values with no sensible neighbour
  // take the default instead: NaN and infinity, a gunNo of 6 or -1, and a record of the wrong
  // type, so difficulty stored as 5.0f gives 2 and not 5.
  const Case cases[] = {
      {"level 0", "level", [](Store& s) { EXPECT_TRUE(s.save("level", 0)); },
       [&] { return i(GameManagerShared::level); }, "1"},
      {"level -5", "level", [](Store& s) { EXPECT_TRUE(s.save("level", -5)); },
       [&] { return i(GameManagerShared::level); }, "1"},
      {"difficulty 1", "difficulty", [](Store& s) { EXPECT_TRUE(s.save("difficulty", 1)); },
       [&] { return i(creater2Shared::difficulty); }, "2"},
      {"difficulty 8", "difficulty", [](Store& s) { EXPECT_TRUE(s.save("difficulty", 8)); },
       [&] { return i(creater2Shared::difficulty); }, "7"},
      {"difficulty as a float", "difficulty", [](Store& s) { EXPECT_TRUE(s.save("difficulty", 5.0f)); },
       [&] { return i(creater2Shared::difficulty); }, "2"},
      {"enemy 0", "enemy", [](Store& s) { EXPECT_TRUE(s.save("enemy", 0)); }, [&] { return i(creater2Shared::enemy); },
       "1"},
      {"enemy 3", "enemy", [](Store& s) { EXPECT_TRUE(s.save("enemy", 3)); }, [&] { return i(creater2Shared::enemy); },
       "2"},
      {"intervals equal", "enemyIntervalmin",
       [](Store& s) {
         // The minimum must lie below the maximum, and the two are replaced together, because
         // changing one alone could still leave a bad pair. A minimum of 40 stored alone fails as
         // well, since the missing maximum counts as 30.
         EXPECT_TRUE(s.save("enemyIntervalmin", 30));
         EXPECT_TRUE(s.save("enemyIntervalmax", 30));
       },
       [&] { return i(creater2Shared::enemyIntervalmin) + "/" + i(creater2Shared::enemyIntervalmax); }, "25/30"},
      {"interval min above max", "enemyIntervalmin", [](Store& s) { EXPECT_TRUE(s.save("enemyIntervalmin", 40)); },
       [&] { return i(creater2Shared::enemyIntervalmin) + "/" + i(creater2Shared::enemyIntervalmax); }, "25/30"},
      {"interval min 0", "enemyIntervalmin",
       [](Store& s) {
         // 0 is below 5, yet a minimum of 0 is refused by itself, and the 5 goes with it: the
         // result is 25/30, not 25/5.
         EXPECT_TRUE(s.save("enemyIntervalmin", 0));
         EXPECT_TRUE(s.save("enemyIntervalmax", 5));
       },
       [&] { return i(creater2Shared::enemyIntervalmin) + "/" + i(creater2Shared::enemyIntervalmax); }, "25/30"},
      {"gunNo 6", "gunNo", [](Store& s) { EXPECT_TRUE(s.save("gunNo", 6)); },
       [&] { return i(shopmechanismShared::gunNo); }, "0"},
      {"gunNo -1", "gunNo", [](Store& s) { EXPECT_TRUE(s.save("gunNo", -1)); },
       [&] { return i(shopmechanismShared::gunNo); }, "0"},
      {"healthbarmaxValue 0", "healthbarmaxValue", [](Store& s) { EXPECT_TRUE(s.save("healthbarmaxValue", 0)); },
       [&] { return i(GameManagerShared::healthbarmaxValue); }, "20"},
      {"unlockamount NaN", "unlockamount", [=](Store& s) { EXPECT_TRUE(s.save("unlockamount", kNan)); },
       [&] { return fl(unlockbarShared::fillvalue); }, "0"},
      {"unlockamountpine infinite", "unlockamountpine",
       [=](Store& s) { EXPECT_TRUE(s.save("unlockamountpine", kInf)); },
       [&] { return fl(unlockbarShared::fillvaluepine); }, "0"},
      {"unlockamountguava 1.5", "unlockamountguava", [](Store& s) { EXPECT_TRUE(s.save("unlockamountguava", 1.5f)); },
       [&] { return fl(unlockbarShared::fillvalueguava); }, "1"},
      {"unlockamountpapaya -0.5", "unlockamountpapaya",
       [](Store& s) { EXPECT_TRUE(s.save("unlockamountpapaya", -0.5f)); },
       [&] { return fl(unlockbarShared::fillvaluepapaya); }, "0"},
      {"volume NaN", "volume", [=](Store& s) { EXPECT_TRUE(s.save("volume", kNan)); }, nullptr, "1"},
      {"volume -infinite", "volume", [=](Store& s) { EXPECT_TRUE(s.save("volume", -kInf)); }, nullptr, "1"},
      {"coins -5", "coins", [](Store& s) { EXPECT_TRUE(s.save("coins", -5)); },
       [&] { return i(coincollectionShared::coinspr); }, "0"},
      {"var 0", "var", [](Store& s) { EXPECT_TRUE(s.save("var", 0)); }, [&] { return i(buygunShared::var); }, "1"},
      {"var the int limit, no gun records", "var", [=](Store& s) { EXPECT_TRUE(s.save("var", kMax)); },
       [&] { return i(buygunShared::var); }, "1"},
      {"healthbarmaxValue the int limit", "healthbarmaxValue",
       [=](Store& s) { EXPECT_TRUE(s.save("healthbarmaxValue", kMax)); },
       [&] { return i(GameManagerShared::healthbarmaxValue); }, "59"},
      {"level as a float", "level", [](Store& s) { EXPECT_TRUE(s.save("level", 3.5f)); },
       [&] { return i(GameManagerShared::level); }, "1"},
      {"vibrate as an int", "vibrate", [](Store& s) { EXPECT_TRUE(s.save("vibrate", 0)); },
       [&] { return std::string(controller1Shared::vibrate ? "on" : "off"); }, "on"},
      {"spacialvar as a float", "spacialvar", [](Store& s) { EXPECT_TRUE(s.save("spacialvar", 8.0f)); },
       [&] { return i(GameManagerShared::spacialvar); }, "3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new fixture for each case keeps a bad record, and the line it causes, out of the cases
    // after it.
    GameFixture f;
    shoptest::loadShop(f);
    Shop shop(f.scene());
    // Written after the scene has started, so the Load() below is the first to meet the bad record
    // and its line falls after clearLog().
    c.write(f.store());
    f.clearLog();
    shop.saveLoad.Load();
    EXPECT_EQ(c.value ? c.value() : fl(shop.slider.value()), c.expected);
    // Either the load's own line or the store's, for a record of another type.
    const auto fixes = linesStartingWith(f, "save");
    // One line per case even where two records are replaced, as with the interval pair, which is
    // reported under "enemyIntervalmin".
    ASSERT_EQ(fixes.size(), 1u);
    // The load puts keys in double quotes and the store in single ones. Searching with the quotes
    // keeps "enemy" from matching "enemyIntervalmin", and "unlockamount" from matching
    // "unlockamountpine".
    const bool named = fixes[0].find("\"" + std::string(c.key) + "\"") != std::string::npos ||
                       fixes[0].find("'" + std::string(c.key) + "'") != std::string::npos;
    EXPECT_TRUE(named) << fixes[0];
  }
}

TEST(SaveLoad, MissingOrMistypedGunTagRecordsAreSkipped) {
  GameFixture f;
  shoptest::loadShop(f);
  Shop shop(f.scene());
  // A var of 4 makes Load() ask for the tag records "2", "3" and "4", one for each purchase; "4"
  // is never stored here.
  EXPECT_TRUE(f.store().save("var", 4));
  EXPECT_TRUE(f.store().save("2", 5));            // not a scene object
  EXPECT_TRUE(f.store().save("3", shop.tag(1)));  // a sound record, shown
  f.clearLog();
  // Done after record "3" was saved with the tag shown, so the tag is visible again only if Load()
  // applies that record.
  shop.tag(1).deactivate();

  shop.saveLoad.Load();

  // A small var stands even though two of its three records are unusable; the next test covers the
  // values that are cut back.
  EXPECT_EQ(buygunShared::var, 4);
  EXPECT_TRUE(shop.tag(1).isActive());  // record "3" still applied after the bad "2"
  EXPECT_EQ(f.logLines(), (std::vector<std::string>{
                              "save store: record '2' is a int, not a scene object; using the default",
                              "save store: no record '4'; using the default",
                          }));
}

TEST(SaveLoad, AVarBeyondSevenIsHeldToTheGunRecordsStored) {
  GameFixture f;
  shoptest::loadShop(f);
  Shop shop(f.scene());
  // Load() counts the records that follow each other from "2": "2" and "3" are there and "4" is
  // not, so var becomes 3. Tag n belongs to record n + 2, which makes tag(3) record "5".
  EXPECT_TRUE(f.store().save("var", 1000));
  EXPECT_TRUE(f.store().save("2", shop.tag(0)));
  EXPECT_TRUE(f.store().save("3", shop.tag(1)));
  EXPECT_TRUE(f.store().save("5", shop.tag(3)));  // without "4" it cannot count
  f.clearLog();

  shop.saveLoad.Load();

  EXPECT_EQ(buygunShared::var, 3);
  // The whole log is compared, so the search for the last stored gun must not leave a "no record"
  // line of its own.
  EXPECT_EQ(f.logLines(), (std::vector<std::string>{"save: record \"var\" held 1000; using 3"}));
}

TEST(SaveLoad, SoundValuesTakenOnLoadAreWrittenBackOnceAndTheNextStartIsQuiet) {
  GameFixture f;
  shoptest::loadShop(f);
  Shop shop(f.scene());
  EXPECT_TRUE(f.store().save("gunNo", 99));
  EXPECT_TRUE(f.store().save("difficulty", 1000));
  EXPECT_TRUE(f.store().save("unlockamountpine", 1.5f));
  float ten = 0.0f;
  // 0.1f has no exact binary form, and adding it ten times with rounding ends just above 1. Load()
  // has to accept that small excess, while the 1.5 stored above is cut to 1.
  for (int n = 0; n < 10; ++n) ten += 0.1f;  // a full bar as the game writes it
  ASSERT_GT(ten, 1.0f);
  EXPECT_TRUE(f.store().save("unlockamountguava", ten));
  f.clearLog();

  shop.saveLoad.Load();
  // Four records were stored but only three are reported: the guava bar counts as sound.
  EXPECT_EQ(linesStartingWith(f, "save").size(), 3u);
  // The corrected value must be in the store and not just in memory; the default of -1 would give
  // away a missing record.
  EXPECT_EQ(f.store().load("gunNo", -1), 0);
  EXPECT_EQ(f.store().load("difficulty", -1), 7);
  EXPECT_EQ(f.store().load("unlockamountpine", -1.0f), 1.0f);
  // Compared with the exact sum, not with 1, so neither the record nor the variable below may have
  // been rounded down.
  EXPECT_EQ(f.store().load("unlockamountguava", -1.0f), ten);
  EXPECT_EQ(unlockbarShared::fillvalueguava, ten);

  f.clearLog();
  // The second load stands in for the next start: it meets the corrected records and must find
  // nothing to report.
  shop.saveLoad.Load();
  EXPECT_TRUE(linesStartingWith(f, "save").empty()) << f.logLines().front();
}

}  // namespace
