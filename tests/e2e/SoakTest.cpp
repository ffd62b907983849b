#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "RunGame.h"

namespace {

using e2e::runGame;
using e2e::TempDir;

// Two hours of game time by default; SPLATFALL_SOAK_SECONDS changes it (600 at least, so a run
// still wins, loses, plays the special level and buys a gun).
int soakSeconds() {
  const char* env = std::getenv("SPLATFALL_SOAK_SECONDS");
  const int seconds = env ? std::atoi(env) : 7200;
  return std::max(seconds, 600);
}

// The number after `"key": ` in a stats line; -1 when the key is missing.
double num(const std::string& line, const std::string& key) {
  const auto at = line.find("\"" + key + "\": ");
  if (at == std::string::npos) return -1;
  return std::stod(line.substr(at + key.size() + 4));
}

bool has(const std::string& line, const std::string& key) {
  return line.find("\"" + key + "\": ") != std::string::npos;
}

struct Counts {
  std::vector<double> values;  // one per level end after the warm-up

  [[nodiscard]] std::size_t quarter() const { return std::max<std::size_t>(1, values.size() / 4); }
  [[nodiscard]] double firstQuarterMax() const {
    return *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(quarter()));
  }
  [[nodiscard]] double lastQuarterMax() const {
    return *std::max_element(values.end() - static_cast<std::ptrdiff_t>(quarter()), values.end());
  }
};

// The first level ends come from the first scene loads (caches, pools, the save file growing).
constexpr std::size_t kWarmup = 2;

Counts column(const std::vector<std::string>& lines, const std::string& key) {
  Counts c;
  for (std::size_t i = kWarmup; i < lines.size(); ++i) c.values.push_back(num(lines[i], key));
  return c;
}

TEST(Soak, HoursOfAutoplayHoldBoundedObjectsAndMemoryAndExitClean) {
  const int seconds = soakSeconds();
  TempDir dir;
  // Casual play with this seed wins and loses many levels (retries and continues), plays the
  // special level and buys every gun within two hours.
  const auto r = runGame("--headless --autoplay --skill casual --seed 3 --seconds " + std::to_string(seconds) +
                         " --save " + (dir / "save.db") + " --stats " + (dir / "stats.jsonl"));
  // Under LeakSanitizer a leak at exit makes this non-zero.
  ASSERT_EQ(r.exitCode, 0) << r.out.substr(r.out.size() > 4000 ? r.out.size() - 4000 : 0);

  std::vector<std::string> lines;
  std::stringstream in(e2e::readFile(dir / "stats.jsonl"));
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  ASSERT_GE(lines.size(), kWarmup + 8) << "too few level ends to see a trend";
  EXPECT_GT(num(lines.back(), "time"), seconds / 2.0) << "ads pause game time, but the run went on to its end";

  int won = 0, lost = 0, special = 0;
  for (const std::string& l : lines) {
    won += l.find("\"event\": \"won\"") != std::string::npos;
    lost += l.find("\"event\": \"lost\"") != std::string::npos;
    special += l.find("\"special\": true") != std::string::npos;
  }
  EXPECT_GE(won, 5);
  EXPECT_GE(lost, 1);
  EXPECT_GE(special, 1);
  EXPECT_GE(num(lines.back(), "guns"), 1) << "the run buys a gun";

  // Per count: a ceiling no level end may pass, and how far the last quarter's highest may
  // rise over the first quarter's (a factor and a few more): targets and effects on the
  // field at a lost run's moment vary; a leak grows with every level.
  struct Bound {
    const char* key;
    double ceiling;
    double factor;
    double extra;
  };
  const Bound bounds[] = {
      {"objects", 1000, 1.10, 16}, {"components", 2000, 1.10, 32}, {"bodies", 200, 1.10, 8}, {"calls", 16, 1.0, 4},
      {"routines", 16, 1.0, 4},    {"particles", 5000, 1.5, 64},   {"sounds", 32, 1.0, 32},
  };
  for (const Bound& b : bounds) {
    SCOPED_TRACE(b.key);
    const Counts c = column(lines, b.key);
    ASSERT_GE(*std::min_element(c.values.begin(), c.values.end()), 0) << "a line without the count";
    const auto highest = std::max_element(c.values.begin(), c.values.end());
    EXPECT_LE(*highest, b.ceiling) << lines[static_cast<std::size_t>(highest - c.values.begin()) + kWarmup];
    EXPECT_LE(c.lastQuarterMax(), c.firstQuarterMax() * b.factor + b.extra);
    std::cout << b.key << ": first " << c.values.front() << ", last " << c.values.back() << ", first quarter max "
              << c.firstQuarterMax() << ", last quarter max " << c.lastQuarterMax() << "\n";
  }

  // Memory, unless the sanitizer's quarantine owns it. After the first few levels everything
  // the game caches is in; from there the resident size may only wander a little.
  if (!has(lines.front(), "rssKiB") || has(lines.front(), "asan")) {
    std::cout << "no memory figures in this build: memory not checked\n";
  } else {
    constexpr std::size_t kSettled = 3;
    const double rssSettled = num(lines[kSettled], "rssKiB");
    const double rssEnd = num(lines.back(), "rssKiB");
    EXPECT_LE(rssEnd, rssSettled + 16 * 1024) << "resident memory grew by more than 16 MiB";
    const Counts rss = column(lines, "rssKiB");
    EXPECT_LE(rss.lastQuarterMax(), rss.firstQuarterMax() + 4 * 1024) << "resident memory keeps rising";
    const Counts heap = column(lines, "heapKiB");
    EXPECT_LE(heap.lastQuarterMax(), heap.firstQuarterMax() + 1024) << "the heap in use keeps rising";
    std::cout << "rss KiB: after " << kSettled + 1 << " level ends " << rssSettled << ", end " << rssEnd
              << "; heap KiB: first " << heap.values.front() << ", end " << heap.values.back() << ", first quarter max "
              << heap.firstQuarterMax() << ", last quarter max " << heap.lastQuarterMax() << "\n";
  }
  std::cout << lines.size() << " level ends (" << won << " won, " << lost << " lost, " << special
            << " special), last level " << num(lines.back(), "level") << ", game time " << num(lines.back(), "time")
            << " s\n";
}

}  // namespace
