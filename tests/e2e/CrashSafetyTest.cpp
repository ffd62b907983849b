// The real game, autoplayed headless on one save file, killed with SIGKILL at random moments
// round after round: after every kill the file is a sound store whose records hold values the
// game writes, from whole batches, and progress never goes back.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <sqlite3.h>

#include "e2e/RunGame.h"
#include "engine/core/Log.h"
#include "platform/common/SaveStore.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kInt = 1, kFloat = 2, kBool = 3, kVec3 = 4, kObject = 5;

struct Record {
  int kind = 0;
  std::array<std::int64_t, 3> num{};
  std::string text;
};

struct Snapshot {
  std::string error;  // empty when the file opened and read
  std::map<std::string, Record> records;

  [[nodiscard]] const Record* find(const std::string& key) const {
    const auto it = records.find(key);
    return it == records.end() ? nullptr : &it->second;
  }
  [[nodiscard]] std::int32_t i(const std::string& key, std::int32_t def) const {
    const Record* r = find(key);
    return r && r->kind == kInt ? static_cast<std::int32_t>(r->num[0]) : def;
  }
  [[nodiscard]] float f(const std::string& key, float def) const {
    const Record* r = find(key);
    if (!r || r->kind != kFloat) return def;
    const auto bits = static_cast<std::uint32_t>(r->num[0]);
    float out = 0;
    std::memcpy(&out, &bits, sizeof out);
    return out;
  }
};

// Read as a second store inspecting the file reads it, with the store's own checks (integrity,
// schema version, layout): the file stays as the kill left it (its WAL unmerged) for the next
// round's game.
Snapshot readStore(const std::string& path) {
  Snapshot s;
  sf::Log log;
  log.setEcho(false);
  sf::LogCapture lines(log);
  const sf::SaveStore file(log, path, sf::SaveStore::Access::Inspect);
  for (sf::SaveRecord& r : file.records()) s.records[r.key] = {static_cast<int>(r.kind), r.num, std::move(r.text)};
  if (!file.readable() || !lines.lines().empty()) s.error = lines.lines().empty() ? "no store" : lines.lines().front();
  return s;
}

std::uint32_t be32(const std::string& b, std::size_t at) {
  const auto* p = reinterpret_cast<const unsigned char*>(b.data() + at);
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// True when the WAL ends in frames of its current generation after its last complete commit:
// the kill came while a transaction was being written.
bool walEndsInAnOpenTransaction(const std::string& walPath) {
  const std::string wal = e2e::readFile(walPath);
  if (wal.size() < 32) return false;
  const std::uint32_t magic = be32(wal, 0);
  if (magic != 0x377f0682 && magic != 0x377f0683) return false;
  const bool bigEndian = magic == 0x377f0683;
  const std::size_t page = be32(wal, 8);
  auto word = [&](std::size_t at) {
    std::uint32_t v = be32(wal, at);
    return bigEndian ? v : __builtin_bswap32(v);
  };
  std::uint32_t s0 = 0, s1 = 0;
  auto sum = [&](std::size_t from, std::size_t bytes) {
    for (std::size_t at = from; at < from + bytes; at += 8) {
      s0 += word(at) + s1;
      s1 += word(at + 4) + s0;
    }
  };
  sum(0, 24);
  if (s0 != be32(wal, 24) || s1 != be32(wal, 28)) return false;
  bool afterCommit = false;  // frames of this generation since the last valid commit
  for (std::size_t at = 32; at + 24 <= wal.size(); at += 24 + page) {
    if (be32(wal, at + 8) != be32(wal, 16) || be32(wal, at + 12) != be32(wal, 20)) break;  // an older generation
    afterCommit = true;
    if (at + 24 + page > wal.size()) break;  // a frame cut short
    sum(at, 8);
    sum(at + 24, page);
    if (s0 != be32(wal, at + 16) || s1 != be32(wal, at + 20)) break;  // torn
    if (be32(wal, at + 4) != 0) afterCommit = false;
  }
  return afterCommit;
}

struct Price {
  const char* key;
  std::int32_t price;  // before the purchase
  std::int32_t gunNo;
};
constexpr Price kPrices[] = {{"scifiprice", 3000, 1},
                             {"goldgunprice", 2500, 2},
                             {"pistolprice", 300, 3},
                             {"watergunprice", 1500, 4},
                             {"candygunprice", 2000, 5}};

// The records the level-end save writes in one batch.
const char* const kLevelEnd[] = {"level",
                                 "difficulty",
                                 "highscore",
                                 "unlockamount",
                                 "unlockamountpine",
                                 "unlockamountguava",
                                 "unlockamountpapaya",
                                 "enemyIntervalmin",
                                 "enemyIntervalmax",
                                 "healthbarmaxValue",
                                 "coins",
                                 "enemy",
                                 "spacialvar",
                                 "volume"};

bool isNumber(const std::string& key) {
  return !key.empty() && key.find_first_not_of("0123456789") == std::string::npos;
}

// Every rule a store the game wrote must keep, whatever moment it was stopped at.
std::vector<std::string> problems(const Snapshot& s) {
  std::vector<std::string> out;
  auto need = [&](bool ok, const std::string& what) {
    if (!ok) out.push_back(what);
  };
  if (!s.error.empty()) return {"cannot read: " + s.error};

  struct Type {
    const char* key;
    int kind;
  };
  static const Type types[] = {{"level", kInt},
                               {"difficulty", kInt},
                               {"highscore", kInt},
                               {"unlockamount", kFloat},
                               {"unlockamountpine", kFloat},
                               {"unlockamountguava", kFloat},
                               {"unlockamountpapaya", kFloat},
                               {"enemyIntervalmin", kInt},
                               {"enemyIntervalmax", kInt},
                               {"healthbarmaxValue", kInt},
                               {"coins", kInt},
                               {"enemy", kInt},
                               {"spacialvar", kInt},
                               {"volume", kFloat},
                               {"gunNo", kInt},
                               {"var", kInt},
                               {"pistol", kBool},
                               {"vibrate", kBool},
                               {"taphint", kBool},
                               {"scifiprice", kInt},
                               {"goldgunprice", kInt},
                               {"pistolprice", kInt},
                               {"watergunprice", kInt},
                               {"candygunprice", kInt}};
  for (const auto& [key, r] : s.records) {
    int kind = 0;
    for (const Type& t : types) {
      if (key == t.key) kind = t.kind;
    }
    if (isNumber(key)) kind = std::stoll(key.substr(0, 9)) >= 2 && std::stoll(key.substr(0, 9)) <= 7 ? kObject : kVec3;
    need(kind != 0, "unknown record '" + key + "'");
    need(kind == 0 || r.kind == kind, "record '" + key + "' of kind " + std::to_string(r.kind));
  }

  int present = 0;
  for (const char* key : kLevelEnd) present += s.find(key) ? 1 : 0;
  // Before the first level end only the coin balance and high score can have been saved.
  const bool partialAllowed = present == 0 ||
                              (present <= 2 && present == (s.find("coins") ? 1 : 0) + (s.find("highscore") ? 1 : 0));
  need(present == 14 || partialAllowed, "a torn level-end batch: " + std::to_string(present) + " of 14 records");

  const std::int32_t level = s.i("level", 1), difficulty = s.i("difficulty", 2), spacial = s.i("spacialvar", 3);
  const std::int32_t lo = s.i("enemyIntervalmin", 25), hi = s.i("enemyIntervalmax", 30);
  const std::int32_t bar = s.i("healthbarmaxValue", 20), enemy = s.i("enemy", 1);
  const std::string at = " (level " + std::to_string(level) + ")";
  need(level >= 1, "level " + std::to_string(level));
  need(difficulty >= 2 && difficulty <= 7, "difficulty " + std::to_string(difficulty));
  need(s.i("highscore", 0) >= 0, "highscore " + std::to_string(s.i("highscore", 0)));
  need(s.i("coins", 0) >= 0, "coins " + std::to_string(s.i("coins", 0)));
  for (const char* key : {"unlockamount", "unlockamountpine", "unlockamountguava", "unlockamountpapaya"}) {
    const float v = s.f(key, 0.0f);
    need(v >= 0.0f && v <= 1.2f, std::string(key) + " " + std::to_string(v));
  }
  need(s.f("volume", 1.0f) >= 0.0f && s.f("volume", 1.0f) <= 1.0f, "volume");
  // Each won level (the special one too) takes 2 off both intervals down to 3 and adds 5 to the
  // bar up to 55: both count the same wins, and the level counts the wins less the specials.
  need(hi == lo + 5 && lo >= 3 && lo <= 25 && lo % 2 == 1,
       "enemy intervals " + std::to_string(lo) + ".." + std::to_string(hi));
  need(bar >= 20 && bar <= 55 && bar % 5 == 0, "healthbarmaxValue " + std::to_string(bar));
  const int winsByInterval = (25 - lo) / 2, winsByBar = (bar - 20) / 5;
  if (lo > 3 && bar < 55) need(winsByInterval == winsByBar, "intervals and bar count other wins" + at);
  if (lo == 3) need(bar == 55, "intervals at their floor, bar " + std::to_string(bar));
  if (bar == 55) need(winsByInterval >= 7, "bar at its top, intervals " + std::to_string(lo));
  if (bar < 55) {
    need(winsByBar >= level - 1 && winsByBar <= level - 1 + (level - 1) / 2,
         std::to_string(winsByBar) + " wins do not fit" + at);
  }
  need(enemy == (level > 5 ? 2 : 1), "enemy " + std::to_string(enemy) + at);
  need(level < 2 || difficulty >= 3, "difficulty 2 past the first level" + at);
  need(spacial % 2 == 1 && spacial >= level && spacial <= level + 2, "spacialvar " + std::to_string(spacial) + at);

  // A purchase writes the tag record, "var" and the gun's price of 0 together.
  const std::int32_t var = s.i("var", 1), gunNo = s.i("gunNo", 0);
  need(var >= 1 && var <= 6, "var " + std::to_string(var));
  for (std::int32_t n = 2; n <= var && n <= 7; ++n) {
    const Record* tag = s.find(std::to_string(n));
    need(tag && tag->kind == kObject && tag->num[0] == 0,
         "gun tag record " + std::to_string(n) + " of var " + std::to_string(var));
  }
  int bought = 0;
  for (const Price& p : kPrices) {
    const std::int32_t price = s.i(p.key, p.price);
    need(price == p.price || price == 0, std::string(p.key) + " " + std::to_string(price));
    bought += price == 0 ? 1 : 0;
    if (gunNo == p.gunNo) need(price == 0, "gun " + std::to_string(gunNo) + " in use, not bought");
  }
  need(bought == var - 1, std::to_string(bought) + " guns bought, var " + std::to_string(var));
  need(gunNo >= 0 && gunNo <= 5, "gunNo " + std::to_string(gunNo));
  const Record* pistol = s.find("pistol");
  if (s.i("pistolprice", 300) == 0) need(pistol && pistol->num[0] != 0, "pistol bought, flag not set");
  return out;
}

// What only grows: every won level moves `progress` by 2 (a normal one the level, the special one
// the next special's number).
struct Progress {
  std::int32_t level, progress, highscore, difficulty, bar, lowInterval, var;
  std::array<float, 3> unlocks;  // pine, guava, papaya (the grape bar starts again once full)
  static Progress of(const Snapshot& s) {
    return {s.i("level", 1),
            2 * s.i("level", 1) + s.i("spacialvar", 3),
            s.i("highscore", 0),
            s.i("difficulty", 2),
            s.i("healthbarmaxValue", 20),
            s.i("enemyIntervalmin", 25),
            s.i("var", 1),
            {s.f("unlockamountpine", 0), s.f("unlockamountguava", 0), s.f("unlockamountpapaya", 0)}};
  }
  bool operator==(const Progress&) const = default;
};

std::vector<std::string> wentBack(const Progress& was, const Progress& now) {
  std::vector<std::string> out;
  // A bar ten steps of 0.1 filled holds 1.0000001 until a load holds it to 1.
  auto grows = [&](const char* name, double a, double b) {
    if (b < a - 1e-6) out.push_back(std::string(name) + " went from " + std::to_string(a) + " to " + std::to_string(b));
  };
  grows("level", was.level, now.level);
  grows("2 x level + spacialvar", was.progress, now.progress);
  grows("highscore", was.highscore, now.highscore);
  grows("difficulty", was.difficulty, now.difficulty);
  grows("healthbarmaxValue", was.bar, now.bar);
  grows("-enemyIntervalmin", -was.lowInterval, -now.lowInterval);
  grows("var", was.var, now.var);
  for (std::size_t k = 0; k < was.unlocks.size(); ++k) grows("an unlock amount", was.unlocks[k], now.unlocks[k]);
  return out;
}

int envInt(const char* name, int def) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : def;
}

constexpr const char* kWon = "confeti instantiated";
constexpr const char* kSaved = "coin is save";

// Wins whose level-end save the log acknowledged: a won level followed by "coin is save".
int acknowledgedWins(const std::string& log) {
  int wins = 0;
  bool won = false;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    if (line == kWon) won = true;
    if (line == kSaved && won) {
      ++wins;
      won = false;
    }
  }
  return wins;
}

bool endsBetweenAWinAndItsSave(const std::string& log) {
  const auto won = log.rfind(std::string(kWon) + "\n");
  return won != std::string::npos && log.find(kSaved, won) == std::string::npos;
}

// The load's "save: record ..." lines: none may come from a store the game wrote.
std::vector<std::string> corrections(const std::string& log) {
  std::vector<std::string> out;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("save: record")) out.push_back(line);
  }
  return out;
}

std::vector<std::string> gameArgs(const std::string& save, std::uint64_t seed) {
  // A long frame time: levels end every few hundred frames, so most rounds save several times.
  return {"--headless", "--autoplay", "--dt", "0.05",   "--seconds",
          "100000",     "--save",     save,   "--seed", std::to_string(seed)};
}

// The rules above must hold for a store the game writes and catch one batch mixed with another.
TEST(CrashSafety, TheRulesAcceptALevelEndSaveAndCatchAMixedOne) {
  e2e::TempDir dir;
  const std::string base = dir / "base.db";
  {
    // The store makes the file and its schema; level 4 after three won levels, the special
    // level 3 still to come, is written below it.
    {
      sf::Log log;
      log.setEcho(false);
      const sf::SaveStore store(log, base);
      ASSERT_TRUE(store.readable());
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(base.c_str(), &db), SQLITE_OK);
    const char* sql =
        "INSERT INTO records (key, kind, n0) VALUES ('level', 1, 4), ('difficulty', 1, 3), ('highscore', 1, 120),"
        " ('unlockamount', 2, 1053609165), ('unlockamountpine', 2, 0), ('unlockamountguava', 2, 0),"
        " ('unlockamountpapaya', 2, 0), ('enemyIntervalmin', 1, 19), ('enemyIntervalmax', 1, 24),"
        " ('healthbarmaxValue', 1, 35), ('coins', 1, 40), ('enemy', 1, 1), ('spacialvar', 1, 5),"
        " ('volume', 2, 1065353216), ('var', 1, 2), ('pistolprice', 1, 0), ('pistol', 3, 1), ('gunNo', 1, 3);"
        "INSERT INTO records (key, kind, n0, text) VALUES ('2', 5, 0, 'shop canvas/shop card/buy pistol/pistol price "
        "tag');"
        "INSERT INTO records (key, kind, n0, n1, n2) VALUES ('100', 4, 0, 0, 0);";
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  }
  const std::vector<std::string> sound = problems(readStore(base));
  EXPECT_TRUE(sound.empty()) << sound.front();

  struct Case {
    const char* name;
    const char* change;
  };
  const Case cases[] = {
      {"the level alone a step on", "UPDATE records SET n0 = 5 WHERE key = 'level'"},
      {"the bar alone a step on", "UPDATE records SET n0 = 40 WHERE key = 'healthbarmaxValue'"},
      {"one interval alone a step on", "UPDATE records SET n0 = 17 WHERE key = 'enemyIntervalmin'"},
      {"a record of the batch missing", "DELETE FROM records WHERE key = 'enemy'"},
      {"the unlock stage of level 1", "UPDATE records SET n0 = 2 WHERE key = 'difficulty'"},
      {"the special level behind", "UPDATE records SET n0 = 3 WHERE key = 'spacialvar'"},
      {"a purchase without its tag record", "DELETE FROM records WHERE key = '2'"},
      {"a purchase without its price", "DELETE FROM records WHERE key = 'pistolprice'"},
      {"negative coins", "UPDATE records SET n0 = -1 WHERE key = 'coins'"},
      {"the level as a float", "UPDATE records SET kind = 2 WHERE key = 'level'"},
      {"a record the game does not write", "INSERT INTO records (key, kind) VALUES ('levels', 1)"},
      {"a newer schema", "PRAGMA user_version = 2"},
  };
  for (const Case& c : cases) {
    const std::string file = dir / (std::string(c.name) + ".db");
    fs::copy_file(base, file);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, c.change, nullptr, nullptr, nullptr), SQLITE_OK) << c.name;
    sqlite3_close(db);
    EXPECT_FALSE(problems(readStore(file)).empty()) << c.name;
  }
}

TEST(CrashSafety, KilledAtRandomMomentsTheStoreStaysWholeAndProgressNeverGoesBack) {
  const int rounds = envInt("SPLATFALL_KILL_ROUNDS", 48);
  const auto budget = std::chrono::seconds(envInt("SPLATFALL_KILL_BUDGET_S", 200));
  std::mt19937_64 random(20261224);
  e2e::TempDir dir;
  const std::string save = dir / "save.db";

  // How long two won levels take in this build, and how long after its confetti a won level's
  // save is acknowledged: the kill moments are drawn on that scale.
  double twoLevels = 0, soonest = 1e9, latest = 0;
  {
    const auto start = Clock::now();
    std::vector<std::string> args = gameArgs(dir / "scratch.db", 1);
    args.insert(args.end(), {"--levels", "2"});
    e2e::Child child = e2e::spawnGame(args);
    std::string out;
    Clock::time_point wonAt{};
    bool won = false;
    int wins = 0, saves = 0;
    while (e2e::readSome(child, out, 1000)) {
      const int w = e2e::count(out, kWon), s = e2e::count(out, kSaved);
      if (w > wins) {
        wonAt = Clock::now();
        won = true;
      }
      const bool saved = s > saves && won;
      wins = w;
      saves = s;
      if (saved) {
        const double gap = std::chrono::duration<double>(Clock::now() - wonAt).count();
        soonest = std::min(soonest, gap);
        latest = std::max(latest, gap);
        won = false;
      }
    }
    ASSERT_EQ(e2e::finish(child, out), 0) << out;
    twoLevels = std::chrono::duration<double>(Clock::now() - start).count();
    ASSERT_GT(latest, 0.0) << out;
  }

  const auto started = Clock::now();
  Snapshot before = readStore(save);  // no file yet: every record absent
  Progress was = Progress::of(before);
  double aimAt = soonest, aimStep = 0.03 * latest;
  int done = 0, progressed = 0, aimed = 0, midWrite = 0, inSaveWindow = 0, committedUnacknowledged = 0;
  for (int round = 0; round < rounds && Clock::now() - started < budget; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    e2e::Child child = e2e::spawnGame(gameArgs(save, random()));
    ASSERT_GT(child.pid, 0);
    std::string out;
    const auto spawned = Clock::now();
    // Even rounds: a moment anywhere in the run. Odd rounds: a moment around the save of the
    // first to third won level, where a kill can land inside the save.
    const bool aim = round % 2 == 1;
    std::uniform_real_distribution<double> anywhere(0.0, 2.5 * twoLevels);
    std::uniform_real_distribution<double> jitter(-aimStep, aimStep);
    const int winsBeforeKill = std::uniform_int_distribution<int>(1, 3)(random);
    double delay = anywhere(random);
    std::optional<Clock::time_point> from = spawned;
    if (aim) {
      delay = std::max(0.0, aimAt + jitter(random));
      from.reset();
    }
    const auto giveUp = spawned + std::chrono::duration<double>(20 * twoLevels + 5);
    for (;;) {
      const auto now = Clock::now();
      if (!from && e2e::count(out, kWon) >= winsBeforeKill) from = now;
      if ((from && now - *from >= std::chrono::duration<double>(delay)) || now > giveUp) break;
      const bool open = e2e::readSome(child, out, from ? 0 : 1);
      ASSERT_TRUE(open) << "the game ended by itself:\n" << out;
      if (from) std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    if (aim && e2e::count(out, kWon) >= winsBeforeKill) {
      // A staircase: a kill after the save was acknowledged aims earlier next time, one before it
      // later, so the aimed kills gather around the save itself.
      ++aimed;
      aimAt += endsBetweenAWinAndItsSave(out) ? aimStep : -aimStep;
    }
    ::kill(child.pid, SIGKILL);
    ASSERT_EQ(e2e::finish(child, out), -SIGKILL) << out;
    ++done;
    // The store holds only what the game wrote: its load never has to correct a record.
    for (const std::string& line : corrections(out)) ADD_FAILURE() << line;

    midWrite += walEndsInAnOpenTransaction(save + "-wal") ? 1 : 0;
    const Snapshot now = readStore(save);
    for (const std::string& p : problems(now)) ADD_FAILURE() << p << "\n" << out;
    const Progress is = Progress::of(now);
    for (const std::string& p : wentBack(was, is)) ADD_FAILURE() << p << "\n" << out;
    // Every save the log acknowledged is in the store.
    const int acked = acknowledgedWins(out);
    EXPECT_GE(is.progress, was.progress + 2 * acked) << acked << " acknowledged wins\n" << out;
    if (endsBetweenAWinAndItsSave(out)) {
      ++inSaveWindow;
      if (e2e::count(out, "bombblast played") == 0 && is.progress == was.progress + 2 * (acked + 1)) {
        ++committedUnacknowledged;
      }
    }
    progressed += is == was ? 0 : 1;
    was = is;
    if (HasFailure()) break;
  }

  EXPECT_GE(done, std::min(rounds, 10)) << "the wall-clock budget ran out";
  EXPECT_GE(progressed * 2, done) << "most rounds should reach a save";
  EXPECT_GT(was.level, 3);

  // The game itself opens what the last kill left, with no damage found, and plays on from it.
  const std::string dump = dir / "dump.json";
  const e2e::RunResult last = e2e::runGame("--headless --autoplay --seconds 5 --save " + save + " --dump-state " +
                                           dump);
  EXPECT_EQ(last.exitCode, 0) << last.out;
  EXPECT_EQ(last.out.find("save store:"), std::string::npos) << last.out;
  EXPECT_EQ(e2e::dumped(e2e::readFile(dump), "shared", "GameManager.level"), std::to_string(was.level));

  std::printf("[ kills ] a won level's save %.1f to %.1f ms after its confetti\n", 1e3 * soonest, 1e3 * latest);
  std::printf(
      "[ kills ] %d survived (%d aimed at a save), %d rounds saved progress, level %d reached; %d hit a "
      "transaction being written, %d came between a won level and its acknowledged save (%d of them "
      "after its commit)\n",
      done, aimed, progressed, was.level, midWrite, inSaveWindow, committedUnacknowledged);
}

}  // namespace
