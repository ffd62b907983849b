/*
 * Plays the whole game headless through runGame with a fixed seed and checks the stats file it
 * leaves behind, one text line per recorded level result. readLines turns the file into Line
 * values, which keep the raw text and look a field up when a check asks for it. One test compares
 * the first levels of an expert run with a fixed sequence and keeps a running coin total. The
 * other walks through a novice run and recounts the losses itself, to compare them with the counts
 * in the file.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "RunGame.h"

namespace {

using e2e::runGame;
using e2e::TempDir;

// One line of the stats file; values read by key (this test's lines have no nested objects).
struct Line {
  std::string text;

  // Returns the value exactly as written, so a string keeps its quotes and callers compare with
  // "\"won\"". A missing key gives an empty string.
  [[nodiscard]] std::string raw(const std::string& key) const {
    const auto at = text.find("\"" + key + "\": ");
    if (at == std::string::npos) return {};
    // Skips the two quotes, the colon and the space around the key. In {"level": 3 the key is
    // found at 1, so the value starts at 1 + 5 + 4 = 10.
    const auto from = at + key.size() + 4;
    // A list has commas inside it, so it is cut after its closing bracket instead of at the first
    // comma.
    if (text[from] == '[') return text.substr(from, text.find(']', from) + 1 - from);
    return text.substr(from, text.find_first_of(",}", from) - from);
  }
  [[nodiscard]] bool has(const std::string& key) const { return !raw(key).empty(); }
  [[nodiscard]] double num(const std::string& key) const {
    const std::string v = raw(key);
    // The -1e9 for a missing key makes a comparison with an expected number fail, where std::stod
    // would throw on the empty string.
    return v.empty() ? -1e9 : std::stod(v);
  }
  [[nodiscard]] bool flag(const std::string& key) const { return raw(key) == "true"; }
  [[nodiscard]] std::string event() const { return raw("event"); }
  [[nodiscard]] std::vector<double> list(const std::string& key) const {
    std::string v = raw(key);
    std::vector<double> out;
    // Also keeps v.size() - 2 below from wrapping around for a missing key. An empty list "[]"
    // passes this check and gives no items.
    if (v.size() < 2) return out;
    std::stringstream in(v.substr(1, v.size() - 2));
    // std::stod skips leading blanks, so "[1.5, 2]" splits into "1.5" and " 2" and gives 1.5 and
    // 2.
    for (std::string item; std::getline(in, item, ',');) out.push_back(std::stod(item));
    return out;
  }
};

std::vector<Line> readLines(const std::string& path) {
  std::stringstream in(e2e::readFile(path));
  std::vector<Line> lines;
  // std::getline drops the line end, and a final newline does not add an empty last line.
  for (std::string l; std::getline(in, l);) lines.push_back({l});
  return lines;
}

TEST(Stats, AnExpertRunFromAnEmptyStoreWritesEachLevelInOrder) {
  TempDir dir;
  const auto r = runGame("--headless --autoplay --skill expert --seed 7 --seconds 280 --save " + (dir / "save.db") +
                         " --stats " + (dir / "stats.jsonl"));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  const std::vector<Line> lines = readLines(dir / "stats.jsonl");
  // Five lines are compared with the table below and at least one more must follow for the check
  // of the last line. It is an ASSERT because the loop indexes lines without a further check.
  ASSERT_GE(lines.size(), 6u);

  struct Expected {
    int level;
    bool special;
    int stage;
  };
  // The first normal level opens the grapes (stage 3); each odd level from 3 is first played special.
  const Expected expected[] = {{1, false, 2}, {2, false, 3}, {3, true, 3}, {3, false, 3}, {4, false, 3}};
  // Sum of the awards so far. With awards of 30 and 40 the first line must report 30 earned and
  // the second 70, so one unclaimed or doubled award shows from that line on.
  long awards = 0;
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(lines[i].text);
    const Line& l = lines[i];
    EXPECT_EQ(l.event(), "\"won\"");
    EXPECT_EQ(l.raw("skill"), "\"expert\"");
    EXPECT_EQ(l.num("seed"), 7);
    EXPECT_EQ(l.num("level"), expected[i].level);
    EXPECT_EQ(l.flag("special"), expected[i].special);
    EXPECT_EQ(l.num("stage"), expected[i].stage);
    EXPECT_TRUE(l.flag("claimed"));
    EXPECT_GE(l.num("hits"), l.num("bar")) << "a won level has its bar full";
    EXPECT_GE(l.num("award"), 30);
    awards += static_cast<long>(l.num("award"));
    EXPECT_EQ(l.num("earned"), awards) << "the claimed awards are all the coins earned";
    EXPECT_EQ(l.num("coins"), l.num("earned") - l.num("spent"));
    EXPECT_LE(l.num("barFullSeconds"), l.num("playSeconds"));
    EXPECT_LE(l.num("playSeconds"), l.num("levelSeconds") + 1e-3) << "menus count in the level's time only";
    EXPECT_GT(l.num("barFullSeconds"), 5.0);
    const std::vector<double> at = l.list("multiplierSeconds");
    ASSERT_EQ(at.size(), 5u);
    double sum = 0;
    for (const double s : at) sum += s;
    EXPECT_NEAR(sum, l.num("playSeconds"), 0.05) << "every played second is at one multiplier";
    EXPECT_GE(l.num("maxMultiplier"), 2) << "a run of hits speeds the field up";
    if (i > 0) {
      // The comparison is strict, so two lines with the same time fail as well as lines out of
      // order.
      EXPECT_GT(l.num("time"), lines[i - 1].num("time"));
    }
  }
  const Line& last = lines.back();
  // The run stops on its time limit and not at a level's end, so the last line is either an
  // unfinished level or a won one whose award was not claimed yet.
  EXPECT_TRUE(last.event() == "\"unfinished\"" || !last.flag("claimed")) << "the run's end leaves the level open";
  // The run lasts 280 seconds. A last line from before 250 would mean that the closing state was
  // not written.
  EXPECT_GT(last.num("time"), 250.0) << last.text;
}

TEST(Stats, EveryLostRunIsALineAndTheLevelCountsThem) {
  TempDir dir;
  const auto r = runGame("--headless --autoplay --skill novice --bomb-chance 1 --seed 5 --seconds 240 --save " +
                         (dir / "save.db") + " --stats " + (dir / "stats.jsonl"));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  const std::vector<Line> lines = readLines(dir / "stats.jsonl");
  int lost = 0;
  int lostLines = 0;
  std::string level;
  double lastLostAt = -1;
  for (const Line& l : lines) {
    SCOPED_TRACE(l.text);
    const std::string event = l.event();
    ASSERT_TRUE(event == "\"won\"" || event == "\"lost\"" || event == "\"unfinished\"");
    // Level and special flag together name the attempt: level 3 gives "3true" when special and
    // "3false" when normal, so the two are counted apart.
    const std::string now = l.raw("level") + l.raw("special");
    if (now != level) {  // a new level, or a lost special level retried as the normal one
      level = now;
      lost = 0;
      lastLostAt = -1;
    }
    if (event == "\"lost\"") {
      ++lost;
      ++lostLines;
      EXPECT_EQ(l.num("losses"), lost) << "losses count up within a level";
      // Starting from -1, the first loss passes at any time from zero. After that the play time
      // must grow from loss to loss within the same level.
      EXPECT_GT(l.num("playSeconds"), lastLostAt) << "a continue keeps the attempt's time";
      EXPECT_TRUE(l.has("barFull"));
      lastLostAt = l.num("playSeconds");
    } else {
      EXPECT_EQ(l.num("losses"), lost);
    }
    // After a win the next line starts a fresh count, even if it has the same level and flag.
    if (event == "\"won\"") level.clear();
  }
  // Without enough losses the checks in the loop would hardly be exercised and could pass for
  // nothing.
  EXPECT_GE(lostLines, 3) << "the bot fires at every bomb";
  EXPECT_LE(lostLines, e2e::count(r.out, "bombblast played")) << "a bomb hit at most ends one run";
}

}  // namespace
