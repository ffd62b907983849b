/*
 * Checks that the values in a --balance file steer the game and that a bad one stops it. A test
 * writes a TOML file, runs the game on it in a separate process and reads the effect from the
 * stats, the state dump or the printed error.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "RunGame.h"
#include "app/BalanceFile.h"

namespace {

using e2e::runGame;
using e2e::TempDir;

// The temporary stream closes at the end of the statement, so the file is complete before a run
// reads it.
void write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The stats lines without the memory figures, which vary from run to run.
std::string statsOf(const std::string& path) {
  std::string s = e2e::readFile(path);
  // Cuts from the memory key up to the closing brace: {"a": 1, "rssKiB": 5} becomes {"a": 1}.
  // Whatever follows that key in the object goes too.
  for (auto at = s.find(", \"rssKiB\""); at != std::string::npos; at = s.find(", \"rssKiB\"", at))
    s.erase(at, s.find('}', at) - at);
  return s;
}

TEST(Balance, AFileOfTheDefaultsPlaysTheSameRunAsNoFile) {
  TempDir dir;
  write(dir / "defaults.toml", app::balanceToml(game::Balance{}));
  // Indexed by run, then 0 for the dump and 1 for the stats; only run 1 gets the file.
  std::string runs[2][2];
  for (int i = 0; i < 2; ++i) {
    const std::string n = std::to_string(i);
    const auto r = runGame("--headless --autoplay --seed 3 --seconds 240 --save " + (dir / ("s" + n + ".db")) +
                           " --dump-state " + (dir / ("d" + n + ".json")) + " --stats " + (dir / ("t" + n)) +
                           (i == 1 ? " --balance " + (dir / "defaults.toml") : ""));
    ASSERT_EQ(r.exitCode, 0) << r.out;
    runs[i][0] = e2e::readFile(dir / ("d" + n + ".json"));
    runs[i][1] = statsOf(dir / ("t" + n));
  }
  EXPECT_EQ(runs[0][0], runs[1][0]);
  EXPECT_EQ(runs[0][1], runs[1][1]);
  // Rules out two runs that agree because nothing happened.
  EXPECT_NE(runs[0][1].find("\"event\": \"won\""), std::string::npos);
}

TEST(Balance, TheFilesValuesReachTheGame) {
  TempDir dir;
  write(dir / "b.toml", "[award]\nlevel = 400\n[level_bar]\nstart = 12\ngrowth = 0\n[shop]\nscifi_gun = 77\n");
  const auto r = runGame("--headless --autoplay --seed 3 --seconds 120 --save " + (dir / "s.db") + " --stats " +
                         (dir / "t") + " --dump-state " + (dir / "d.json") + " --balance " + (dir / "b.toml"));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  const std::string stats = e2e::readFile(dir / "t");
  const auto won = stats.find("\"event\": \"won\"");
  ASSERT_NE(won, std::string::npos) << stats;
  // Only the first win's line, so later levels cannot satisfy the checks.
  const std::string line = stats.substr(won, stats.find('\n', won) - won);
  // The comma keeps 120 from passing as 12.
  EXPECT_NE(line.find("\"bar\": 12,"), std::string::npos) << line;
  EXPECT_NE(line.find("\"award\": 4"), std::string::npos) << line;  // 400 and the level's extras
  // The sci-fi gun now costs less than the first award.
  const std::string dump = e2e::readFile(dir / "d.json");
  EXPECT_EQ(e2e::dumped(dump, "records", "scifiprice"), std::optional<std::string>("0"));  // bought
}

TEST(Balance, ABadFileStopsTheRunWithOneLineAndExitCodeTwo) {
  TempDir dir;
  write(dir / "b.toml", "[shop]\n# prices\npistol = -5\n");
  const auto r = runGame("--headless --seconds 1 --save :memory: --balance " + (dir / "b.toml"));
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.out, "splatfall: " + (dir / "b.toml") + ":3: shop.pistol: a price is at least 0\n");
}

}  // namespace
