/*
 * Starts the game as a separate process with its bot at the controls, then judges the run from
 * outside by exit code, printed lines and the files it wrote. A test owns a temporary folder, and
 * progress passes from one process to the next only through the save file there, so a test that
 * needs a later level first runs a process to reach it. Tests that compare whole runs use an
 * in-memory store instead, so that no run inherits progress. Seeds are fixed throughout, which is
 * what makes exact expectations possible.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "RunGame.h"
#include "engine/core/Log.h"
#include "platform/common/SaveStore.h"

namespace {

using e2e::dumped;
using e2e::runGame;
using e2e::TempDir;

// Callers append the rest after a leading space and must add a --save of their own. The 900
// seconds are only an upper bound here, since --levels or --losses ends the session earlier.
constexpr const char* kHeadless = "--headless --autoplay --skill expert --seconds 900";

// A key absent from the dump becomes -999999, which fails the equality and lower-bound checks
// below with a visible number instead of dereferencing an empty optional.
int number(const std::optional<std::string>& v) { return v ? std::stoi(*v) : -999999; }

// From an empty store, one process per level on the same file: each starts where the last one
// stopped, and the dump shows the level cycle with the special level at 3.
TEST(Autoplay, PlaysLevelOneToFourWithTheSpecialLevelOneProcessEach) {
  // Declared outside the loop because save.db must survive from one process to the next; out.json
  // is written again by each run.
  TempDir dir;
  // `played` only labels failures; the other fields are the values expected after that process.
  // The special level falls due when level equals spacialvar: after "level 2" both are 3, so the
  // next process plays special level 3, which leaves level at 3 and moves spacialvar to 5.
  struct Step {
    const char* played;
    int level;
    int spacialvar;
    int difficulty;
  };
  const Step steps[] = {
      {"level 1", 2, 3, 3}, {"level 2", 3, 3, 3}, {"special level 3", 3, 5, 3},
      {"level 3", 4, 5, 3}, {"level 4", 5, 5, 3},
  };
  int coins = 0;
  int highscore = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.played);
    const auto r = runGame(std::string(kHeadless) + " --seed 11 --levels 1 --save " + (dir / "save.db") +
                           " --dump-state " + (dir / "out.json"));
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("game quit"), std::string::npos) << "the bot quits from the menu after one level";
    const std::string json = e2e::readFile(dir.path / "out.json");
    for (const char* section : {"shared", "records"}) {
      SCOPED_TRACE(section);
      // The live state carries the owner's name before the field and the saved records do not.
      // Checking both shows that what the game holds is also what it saved.
      const std::string prefix = std::string(section) == "shared" ? "GameManager." : "";
      EXPECT_EQ(number(dumped(json, section, prefix + "level")), s.level) << json;
      EXPECT_EQ(number(dumped(json, section, prefix + "spacialvar")), s.spacialvar);
    }
    EXPECT_EQ(number(dumped(json, "shared", "creater2.difficulty")), s.difficulty);
    EXPECT_EQ(number(dumped(json, "records", "difficulty")), s.difficulty);
    const int nowCoins = number(dumped(json, "records", "coins"));
    // Compared with the previous process's total, so the coins must also have been carried over:
    // after 40 coins, the next dump needs 70 or more.
    EXPECT_GE(nowCoins, coins + 30) << "each level awards at least 30 coins";
    EXPECT_EQ(number(dumped(json, "shared", "coincollection.coinspr")), nowCoins);
    coins = nowCoins;
    const int nowHigh = number(dumped(json, "records", "highscore"));
    // A level may end without a new best, so equality is allowed here; the check after the loop
    // rules out a score that stayed 0 throughout.
    EXPECT_GE(nowHigh, highscore);
    highscore = nowHigh;
  }
  EXPECT_GT(highscore, 0);
}

// Takes the save to level 2 so that "keeps the level" means something.
void reachLevelTwo(const TempDir& dir) {
  // Callers pass the same folder to their own run, which then starts from the save.db left here.
  // The function returns void because ASSERT_ macros need that.
  const auto r = runGame(std::string(kHeadless) + " --seed 3 --levels 1 --save " + (dir / "save.db"));
  ASSERT_EQ(r.exitCode, 0) << r.out;
}

TEST(Autoplay, ALostRunAndItsRetryKeepTheLevel) {
  TempDir dir;
  reachLevelTwo(dir);
  // No ad ever loads: the continue fails and the bot retries.
  const auto r = runGame(std::string(kHeadless) + " --seed 5 --bomb-chance 1 --losses 1 --save " + (dir / "save.db") +
                             " --dump-state " + (dir / "out.json"),
                         "SPLATFALL_AD_LOAD_SECONDS=100000");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  // Splits the log at the blast, so that the scene load at the start of the run is not counted and
  // the single load after it is the retry's. The ASSERT must come first: substr with npos throws.
  const auto bomb = r.out.find("bombblast played");
  ASSERT_NE(bomb, std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("Rewarded ad has completed"), std::string::npos);
  EXPECT_EQ(e2e::count(r.out.substr(bomb), "loaded scene main_scene"), 1) << "the retry reloads the level";
  const std::string json = e2e::readFile(dir.path / "out.json");
  EXPECT_EQ(number(dumped(json, "shared", "GameManager.level")), 2);
  EXPECT_EQ(number(dumped(json, "records", "level")), 2);
  EXPECT_EQ(number(dumped(json, "shared", "controller1.score")), 0) << "the retry reset the run";
}

// Same seed and same forced bomb as the lost run above; only the ad timings differ, so they alone
// decide between a retry and a continue.
TEST(Autoplay, AContinueAfterACompletedRewardedAdKeepsTheRun) {
  TempDir dir;
  reachLevelTwo(dir);
  const auto r = runGame(std::string(kHeadless) + " --seed 5 --bomb-chance 1 --losses 1 --save " + (dir / "save.db") +
                             " --dump-state " + (dir / "out.json"),
                         "SPLATFALL_AD_LOAD_SECONDS=0.5 SPLATFALL_AD_REWARDED_SECONDS=2");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  const auto bomb = r.out.find("bombblast played");
  ASSERT_NE(bomb, std::string::npos) << r.out;
  const auto reward = r.out.find("Rewarded ad has completed. The user should be rewarded now.");
  ASSERT_NE(reward, std::string::npos) << r.out;
  EXPECT_LT(bomb, reward);
  EXPECT_EQ(r.out.find("Rewarded ad was skipped"), std::string::npos) << "the ad was watched to its end";
  // Counted over the whole log, unlike in the retry test: the one load is the start of the run.
  EXPECT_EQ(e2e::count(r.out, "loaded scene main_scene"), 1) << "no reload: play went on";
  const std::string json = e2e::readFile(dir.path / "out.json");
  EXPECT_EQ(number(dumped(json, "shared", "GameManager.level")), 2);
  EXPECT_EQ(*dumped(json, "records", "level"), "2");
}

TEST(Autoplay, APurchaseLeavesItsRecords) {
  TempDir dir;
  {
    // The inner scope closes the store before the game's process opens the same file.
    sf::Log log;
    log.setEcho(false);
    sf::SaveStore store(log, dir / "save.db");
    ASSERT_TRUE(store.save("coins", 300));
  }
  const auto r = runGame("--headless --autoplay --seed 2 --seconds 6 --save " + (dir / "save.db") + " --dump-state " +
                         (dir / "out.json"));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  // The text must match the game's own spelling, since a search for something absent also succeeds
  // when the wording differs.
  EXPECT_EQ(r.out.find("not enough moneym"), std::string::npos) << r.out;
  const std::string json = e2e::readFile(dir.path / "out.json");
  // The seeded 300 coins are spent to the last one, so this run makes exactly one purchase.
  EXPECT_EQ(*dumped(json, "records", "coins"), "0");
  EXPECT_EQ(*dumped(json, "records", "var"), "2");
  // The record's key is "2", the same number the `var` record holds after the purchase.
  const auto tag = dumped(json, "records", "2");
  ASSERT_TRUE(tag) << json;
  EXPECT_NE(tag->find("pistol price tag\""), std::string::npos) << *tag;
  EXPECT_NE(tag->find("\"active\": false"), std::string::npos) << *tag;
  EXPECT_EQ(*dumped(json, "records", "pistol"), "true");
  EXPECT_EQ(*dumped(json, "records", "pistolprice"), "0");
  EXPECT_EQ(*dumped(json, "records", "gunNo"), "3");
  EXPECT_EQ(*dumped(json, "shared", "shopmechanism.gunNo"), "3");
}

// The acceptance run: ten minutes of play from an empty store reach level 4 at least.
TEST(Autoplay, TenMinutesFromAnEmptyStoreReachLevelFour) {
  TempDir dir;
  const auto r = runGame("--headless --autoplay --seed 7 --seconds 600 --save " + (dir / "save.db") + " --dump-state " +
                         (dir / "out.json"));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  const std::string json = e2e::readFile(dir.path / "out.json");
  // 600 seconds at 60 frames each second make 36000 frames, so the run was not cut short.
  EXPECT_EQ(*dumped(json, "frames"), "36000");
  EXPECT_GE(number(dumped(json, "shared", "GameManager.level")), 4) << json;
  EXPECT_EQ(r.out.find("fault:"), std::string::npos) << r.out;
}

TEST(Autoplay, TheSameSeedPlaysTheSameRunAndAnotherSeedAnother) {
  TempDir dir;
  // Returns the recorded input and the final state as one string, so a single comparison covers
  // both. EXPECT is used because ASSERT cannot return from a lambda that yields a value.
  auto play = [&](int seed, const std::string& name) {
    const auto r = runGame("--headless --autoplay --skill novice --seconds 120 --save :memory: --seed " +
                           std::to_string(seed) + " --record " + (dir / (name + ".txt")) + " --dump-state " +
                           (dir / (name + ".json")));
    EXPECT_EQ(r.exitCode, 0) << r.out;
    return e2e::readFile(dir.path / (name + ".txt")) + e2e::readFile(dir.path / (name + ".json"));
  };
  const std::string first = play(4, "a");
  // Guards the comparison below: two empty recordings would be equal too.
  EXPECT_GT(e2e::count(first, " press "), 20) << first;
  EXPECT_EQ(play(4, "b"), first);
  EXPECT_NE(play(5, "c"), first);
}

// A strong player, not a perfect one: in ten minutes the expert loses now and then, far less
// often per attempt than a casual player (two seeded sessions each).
TEST(Autoplay, AnExpertLosesNowAndThenAndLessOftenThanACasualPlayer) {
  TempDir dir;
  // Gives losses per attempt over both seeds and hands the plain loss count back through `losses`.
  // One stats line counts as one attempt, so 3 lost events in 40 lines give 0.075.
  auto lossRate = [&](const std::string& skill, int& losses) {
    int attempts = 0;
    losses = 0;
    for (const int seed : {1, 4}) {
      const std::string stats = dir / (skill + std::to_string(seed) + ".jsonl");
      const auto r = runGame("--headless --autoplay --skill " + skill + " --seconds 600 --save :memory: --seed " +
                             std::to_string(seed) + " --stats " + stats);
      EXPECT_EQ(r.exitCode, 0) << r.out;
      const std::string text = e2e::readFile(stats);
      losses += e2e::count(text, "\"event\": \"lost\"");
      attempts += e2e::count(text, "\n");
    }
    // With no lines at all the divisor becomes 1 and the rate 0, not a division by zero.
    return static_cast<double>(losses) / std::max(attempts, 1);
  };
  int expertLosses = 0;
  int casualLosses = 0;
  const double expert = lossRate("expert", expertLosses);
  const double casual = lossRate("casual", casualLosses);
  EXPECT_GT(expertLosses, 0);
  // Strictly less than half, so a casual rate of 0 fails as well.
  EXPECT_LT(expert, casual / 2) << expertLosses << " expert and " << casualLosses << " casual losses";
}

}  // namespace
