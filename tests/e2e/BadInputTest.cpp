// The real binary on damaged save files and malformed command lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "e2e/RunGame.h"
#include "engine/core/Log.h"
#include "platform/common/SaveStore.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes exactly as given, and an empty string leaves a file of length zero.
// The stream closes on return, so the file is complete before the game is started on it.
void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A store with the given records, written and closed by the game's own store.
void storeWith(const std::string& path, const std::function<void(sf::SaveStore&)>& fill) {
  // The log is declared first so that it outlives the store that refers to it. The store closes on
  // return, which lets callers alter the file afterwards with nothing else holding it.
  sf::Log log;
  log.setEcho(false);
  sf::SaveStore store(log, path);
  fill(store);
}

void setUserVersion(const std::string& path, int version) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  const std::string sql = "PRAGMA user_version = " + std::to_string(version);
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

// Keeps the lines that begin with one of `parts`, in their order in the text. The break stops a
// line that matches two prefixes from being listed twice.
std::vector<std::string> linesWith(const std::string& text, const std::vector<std::string>& parts) {
  std::vector<std::string> out;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    for (const std::string& p : parts) {
      if (line.starts_with(p)) {
        out.push_back(line);
        break;
      }
    }
  }
  return out;
}

// Files set aside next to `save`: "<save>.<label>-<stamp>" without their companions.
std::vector<fs::path> setAside(const fs::path& save, const std::string& label) {
  std::vector<fs::path> out;
  // For save.db and the label "damaged" this is "save.db.damaged-", and whatever stamp follows is
  // accepted.
  const std::string prefix = save.filename().string() + "." + label + "-";
  for (const auto& e : fs::directory_iterator(save.parent_path())) {
    const std::string name = e.path().filename().string();
    // SQLite's companion files share the prefix when they are moved along with the store. Skipping
    // them makes one set-aside store count as one file.
    if (name.starts_with(prefix) && !name.ends_with("-wal") && !name.ends_with("-shm") && !name.ends_with("-journal")) {
      out.push_back(e.path());
    }
  }
  return out;
}

// Like the record lookups, but for the live state. A missing key gives -999999, which fails each
// lower bound checked below.
std::int64_t dumpedInt(const std::string& dump, const std::string& key) {
  const auto v = e2e::dumped(dump, "shared", key);
  return v ? std::stoll(*v) : -999999;
}

// A store the game itself wrote over a few levels, for the cut-off case; made once.
const std::string& realStoreBytes() {
  // The function-local static runs the lambda on the first call only, so the game is played once
  // however often the bytes are asked for. The folder is gone by the time the lambda returns; only
  // the bytes stay. At 0.05 seconds a frame, 300 seconds take 6000 frames.
  static const std::string bytes = [] {
    e2e::TempDir dir;
    const std::string real = dir / "real.db";
    const e2e::RunResult made = e2e::runGame("--headless --autoplay --dt 0.05 --seconds 300 --seed 4 --save " + real);
    EXPECT_EQ(made.exitCode, 0) << made.out;
    return e2e::readFile(real);
  }();
  return bytes;
}

// A fixed seed gives the same 6000 bytes in each run, so a failure can be repeated. The cast keeps
// the low byte of each random number.
std::string noise() {
  std::mt19937 random(7);
  std::string bytes(6000, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

// A high score the autoplay cannot reach in a minute: still there after the run, the store was kept.
constexpr std::int32_t kKeptHighscore = 99999;

// A sound store holding `key` as `value` beside the kept high score.
template <class T>
std::function<void(const std::string&)> oneRecord(const char* key, T value) {
  // Captures by copy because the returned function runs later, inside the test, when the
  // parameters are gone. `key` is copied as a pointer, so it has to be a string literal or live as
  // long. T picks the type of the stored record, which is why the table writes std::int32_t{4} for
  // an int and 3.5f for a deliberately wrong type.
  return [=](const std::string& p) {
    storeWith(p, [&](sf::SaveStore& s) {
      ASSERT_TRUE(s.save("highscore", kKeptHighscore));
      ASSERT_TRUE(s.save(key, value));
    });
  };
}

// One way to spoil a save and what the game must make of it. `make` receives the path the game
// will open and runs inside the test body, so its assertions count for that test. An empty `line`
// or `aside` is itself an expectation: no message, or no file moved.
struct DamageCase {
  const char* name;
  std::function<void(const std::string&)> make;
  const char* line;   // in the one line about it ("" for no line)
  const char* aside;  // the label of the file set aside ("" for none)
  bool kept = false;  // the store stays: its high score is still there after the run
};

// Three outcomes are covered. A file that cannot be used as a store is moved aside and play starts
// afresh; a sound store with one bad record is kept and only that record is replaced, as
// difficulty 1000 becomes 7; an empty file or a garbage log beside a sound store is passed over
// without a word.
const DamageCase kDamage[] = {
    {"ZeroBytesIsAStoreNotYetCreated", [](const std::string& p) { writeBytes(p, ""); }, "", ""},
    {"ARealStoreCutInHalf",
     [](const std::string& p) {
       // With at least 8192 bytes, the half that is kept is 4096 or more. The start of the file,
       // where SQLite has its header, therefore survives, and the damage lies in what is missing
       // after it.
       const std::string& real = realStoreBytes();
       ASSERT_GE(real.size(), 8192u);
       writeBytes(p, real.substr(0, real.size() / 2));
     },
     "is damaged", "damaged"},
    {"RandomBytes", [](const std::string& p) { writeBytes(p, noise()); }, "is damaged", "damaged"},
    {"ATextFile", [](const std::string& p) { writeBytes(p, "level=7\ncoins=5000\n"); }, "is damaged", "damaged"},
    {"AFutureSchema",
     [](const std::string& p) {
       // The record goes in first and the version last, because the stamp needs a finished, closed
       // store to work on. The kept high score is in there too, but it moves aside with the file,
       // so this case leaves `kept` false.
       oneRecord("level", std::int32_t{4})(p);
       setUserVersion(p, 99);
     },
     "has a newer schema", "newer"},
    {"LevelStoredAsAFloat", oneRecord("level", 3.5f),
     "save store: record 'level' is a float, not a int; using the default", "", true},
    {"CoinsStoredAsABool", oneRecord("coins", true),
     "save store: record 'coins' is a bool, not a int; using the default", "", true},
    {"Difficulty1000", oneRecord("difficulty", std::int32_t{1000}), "save: record \"difficulty\" held 1000; using 7",
     "", true},
    {"ANegativeLevel", oneRecord("level", std::int32_t{-5}), "save: record \"level\" held -5; using 1", "", true},
    {"NegativeCoins", oneRecord("coins", std::int32_t{-300}), "save: record \"coins\" held -300; using 0", "", true},
    {"GunNo99", oneRecord("gunNo", std::int32_t{99}), "save: record \"gunNo\" held 99; using 0", "", true},
    {"Var1000", oneRecord("var", std::int32_t{1000}), "save: record \"var\" held 1000", "", true},
    {"ALevelBarOf2147483647", oneRecord("healthbarmaxValue", std::int32_t{2147483647}),
     "save: record \"healthbarmaxValue\" held 2147483647", "", true},
    {"AGarbageWalBesideASoundStore",
     [](const std::string& p) {
       // The noise is written after the store has closed, so the first to meet it is the game
       // itself.
       oneRecord("level", std::int32_t{3})(p);
       writeBytes(p + "-wal", noise());
     },
     "", "", true},
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name; otherwise it
// would show the struct as raw bytes.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamagedSave : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedSave, TheGameStartsSaysSoOncePlaysAndKeepsTheOriginalAside) {
  const DamageCase& c = GetParam();
  e2e::TempDir dir;
  const std::string save = dir / "save.db";
  const std::string dumpPath = dir / "dump.json";
  c.make(save);
  // Read before the run, because the game may put a new store at this path; the copy set aside is
  // compared with it later.
  const std::string original = e2e::readFile(save);

  // A minute of autoplay at a long frame time: several level ends, each a save and a new load.
  const e2e::RunResult r = e2e::runGame("--headless --autoplay --dt 0.05 --seconds 60 --seed 11 --save " + save +
                                        " --dump-state " + dumpPath);
  EXPECT_EQ(r.exitCode, 0) << r.out;
  // Both prefixes are collected, so a problem reported once by the store and again by the game
  // counts as two lines and fails.
  const std::vector<std::string> about = linesWith(r.out, {"save store:", "save:"});
  // Tests the first character: a null terminator there means the empty string, so the case expects
  // silence.
  if (*c.line) {
    ASSERT_EQ(about.size(), 1u) << r.out;
    EXPECT_NE(about[0].find(c.line), std::string::npos) << about[0];
  } else {
    EXPECT_TRUE(about.empty()) << r.out;
  }
  // The first load is the start of play, so a second one is needed to prove that a level ended and
  // the next began.
  EXPECT_GE(e2e::count(r.out, "loaded scene main_scene"), 2) << "it plays through a level end\n" << r.out;

  const std::string dump = e2e::readFile(dumpPath);
  EXPECT_GE(dumpedInt(dump, "GameManager.level"), 1) << dump;
  EXPECT_GE(dumpedInt(dump, "coincollection.coinspr"), 0) << dump;
  // The ranges hold for all cases, not only for the one that spoils the value. They take in the
  // replacements named in the table, such as 7 for difficulty 1000 and 0 for gunNo 99.
  EXPECT_GE(dumpedInt(dump, "creater2.difficulty"), 2) << dump;
  EXPECT_LE(dumpedInt(dump, "creater2.difficulty"), 7) << dump;
  EXPECT_GE(dumpedInt(dump, "shopmechanism.gunNo"), 0) << dump;
  EXPECT_LE(dumpedInt(dump, "shopmechanism.gunNo"), 5) << dump;
  EXPECT_GE(dumpedInt(dump, "buygun.var"), 1) << dump;
  EXPECT_LE(dumpedInt(dump, "buygun.var"), 7) << dump;
  // The planted 99999 tells the two outcomes apart: it is still there if the old store was used,
  // and a fresh store stays below it.
  if (c.kept) {
    EXPECT_GE(dumpedInt(dump, "xpindicator.highscore"), kKeptHighscore) << dump;
  } else {
    EXPECT_LT(dumpedInt(dump, "xpindicator.highscore"), kKeptHighscore) << dump;
  }

  if (*c.aside) {
    const std::vector<fs::path> moved = setAside(save, c.aside);
    // Exactly one file, and the ASSERT also guards the moved[0] below.
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(e2e::readFile(moved[0]), original) << "the original bytes";
    EXPECT_NE(r.out.find(moved[0].string()), std::string::npos) << "the line names where it went\n" << r.out;
  }
  for (const char* label : {"damaged", "newer", "foreign"}) {
    // The std::string makes this a comparison of text and not of pointers. With an empty `aside`
    // no label matches, so all three are checked for absence.
    if (label != std::string(c.aside)) {
      EXPECT_TRUE(setAside(save, label).empty()) << label;
    }
  }
  // The game went on in a sound store at the same path.
  EXPECT_TRUE(fs::exists(save));
}

// The names become part of the test names, so GoogleTest needs them unique and made of letters and
// digits, without spaces or hyphens.
INSTANTIATE_TEST_SUITE_P(Kinds, DamagedSave, testing::ValuesIn(kDamage),
                         [](const testing::TestParamInfo<DamageCase>& p) { return std::string(p.param.name); });

}  // namespace

namespace {

// The arguments are a list and not one string, so that an empty value, a leading space or a
// newline stays a single argument. `mentions` is a fragment, which lets most rows name just the
// option and leave the wording free.
struct OptionCase {
  const char* name;
  std::vector<std::string> args;
  const char* mentions;    // in the one line on stderr
  bool givesSave = false;  // the case passes its own --save
};

void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.name; }

// Arguments after `--headless --save <folder>/sub/save.db`, in a run whose working folder is that
// folder too: whatever the game might create lands where the test looks.
const OptionCase kOptions[] = {
    {"SecondsMissing", {"--seconds"}, "--seconds needs a value"},
    {"SecondsEmpty", {"--seconds", ""}, "--seconds"},
    {"SecondsNotANumber", {"--seconds", "ten"}, "--seconds"},
    {"SecondsNegative", {"--seconds", "-1"}, "--seconds"},
    {"SecondsNaN", {"--seconds", "nan"}, "--seconds"},
    {"SecondsInfinite", {"--seconds", "inf"}, "--seconds"},
    {"SecondsTrailingJunk", {"--seconds", "5s"}, "--seconds"},
    {"SecondsLeadingSpace", {"--seconds", " 5"}, "--seconds"},
    {"SecondsBeyondAFloat", {"--seconds", "1e999"}, "--seconds"},
    {"SecondsHuge", {"--seconds", "1e30"}, "--seconds"},
    {"SecondsFollowedByAnOption", {"--seconds", "--autoplay"}, "--seconds needs a value"},
    {"FramesNegative", {"--frames", "-5"}, "--frames"},
    {"FramesFraction", {"--frames", "1.5"}, "--frames"},
    {"FramesBeyondInt64", {"--frames", "99999999999999999999"}, "--frames"},
    {"FramesHex", {"--frames", "0x10"}, "--frames"},
    {"DtZero", {"--dt", "0"}, "--dt"},
    {"DtNegative", {"--dt", "-0.01"}, "--dt"},
    {"DtAboveOne", {"--dt", "2"}, "--dt"},
    {"DtNaN", {"--dt", "nan"}, "--dt"},
    {"DtDenormal", {"--dt", "1e-45"}, "--dt"},
    {"DtTooSmallToCountFrames", {"--dt", "1e-30", "--seconds", "1000"}, "--dt"},
    {"SeedNegative", {"--seed", "-1"}, "--seed"},
    {"SeedBeyondUint64", {"--seed", "18446744073709551616"}, "--seed"},
    {"SeedFraction", {"--seed", "1.5"}, "--seed"},
    {"SaveMissing", {"--save"}, "--save needs a path", true},
    {"SaveEmpty", {"--save", ""}, "--save needs a path", true},
    {"SaveFollowedByAnOption", {"--save", "--autoplay"}, "--save needs a path", true},
    {"SaveTwice", {"--save", "a.db", "--save", "b.db"}, "--save given twice", true},
    {"SecondsTwice", {"--seconds", "5", "--seconds", "6"}, "--seconds given twice"},
    {"ScreenshotEmpty", {"--screenshot", ""}, "--screenshot"},
    {"SkillEmpty", {"--autoplay", "--skill", ""}, "--skill"},
    {"SkillOtherCase", {"--autoplay", "--skill", "Expert"}, "--skill"},
    {"ReactionNegative", {"--autoplay", "--reaction", "-0.5"}, "--reaction"},
    {"ReactionInfinite", {"--autoplay", "--reaction", "inf"}, "--reaction"},
    {"MissRateAboveOne", {"--autoplay", "--miss-rate", "1.01"}, "--miss-rate"},
    {"MissRateNaN", {"--autoplay", "--miss-rate", "nan"}, "--miss-rate"},
    {"BombChanceEmpty", {"--autoplay", "--bomb-chance", ""}, "--bomb-chance"},
    {"LevelsZero", {"--autoplay", "--levels", "0"}, "--levels"},
    {"LevelsNegative", {"--autoplay", "--levels", "-3"}, "--levels"},
    {"LevelsBeyondInt32", {"--autoplay", "--levels", "2147483648"}, "--levels"},
    {"LossesFraction", {"--autoplay", "--losses", "2.0"}, "--losses"},
    {"RecordEmpty", {"--record", ""}, "--record"},
    {"ReplayMissing", {"--replay"}, "--replay"},
    {"DumpStateFollowedByAnOption", {"--dump-state", "--autoplay"}, "--dump-state needs a file name"},
    {"StatsMissing", {"--stats"}, "--stats"},
    {"UnknownOption", {"--Seconds", "5"}, "--Seconds"},
    {"AReplayFileThatIsMissing", {"--replay", "missing.txt"}, "missing.txt: cannot be read"},
    {"AStatsFileInAMissingFolder",
     {"--seconds", "1", "--stats", "missing/s.jsonl"},
     "s.jsonl: cannot be written",
     false},
    {"ARecordFileInAMissingFolder", {"--seconds", "1", "--record", "missing/r.txt"}, "r.txt: cannot be written", false},
    {"ADumpFileInAMissingFolderBeforeTheRun",
     {"--seconds", "1", "--dump-state", "missing/d.json"},
     "d.json: cannot be written"},
    {"AReplayThatIsAFolder", {"--replay", "."}, ".: cannot be read"},
    {"AFlagTwice", {"--autoplay", "--seconds", "1", "--autoplay"}, "--autoplay given twice"},
    {"ANewlineInAValue", {"--seconds", "5\nsplatfall: all is well"}, "'5\\nsplatfall: all is well'"},
    {"AnEscapeInAnUnknownOption", {"--\x1b[2Jwipe"}, "'--\\x1b[2Jwipe'"},
    {"AHugeUnknownOption", {"--" + std::string(100000, 'x')}, "'--xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...'"},
    {"StatsOnTheSaveLogSpeltRelative", {"--stats", "sub/save.db-wal"}, "--stats would overwrite"},
};

class MalformedOption : public testing::TestWithParam<OptionCase> {};

TEST_P(MalformedOption, GivesOneLineOnStderrExitCodeTwoAndTouchesNothing) {
  const OptionCase& c = GetParam();
  e2e::TempDir dir;
  std::vector<std::string> args{"--headless"};
  // Rows about --save leave this out, or they would be stopped by "--save given twice" before
  // reaching their own mistake. The folder `sub` does not exist yet, so even creating it would
  // show in the emptiness check at the end.
  if (!c.givesSave) args.insert(args.end(), {"--save", dir / "sub/save.db"});
  args.insert(args.end(), c.args.begin(), c.args.end());
  const e2e::SplitResult r = e2e::runGameSplit(args, dir.path);
  EXPECT_EQ(r.exitCode, 2) << r.err;
  // One newline in total, together with the next check that it is the last character, means
  // exactly one complete line.
  EXPECT_EQ(e2e::count(r.err, "\n"), 1) << r.err;
  EXPECT_TRUE(r.err.ends_with("\n")) << r.err;
  EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
  // A control character in an argument has to come back spelled out, as \x1b, and not as the raw
  // byte.
  EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << "no escape reaches the terminal";
  // Bounds the message for the 100000-character option, which must be shortened with dots.
  EXPECT_LT(r.err.size(), 200u);
  EXPECT_EQ(r.out, "");
  // The message dereferences a directory iterator, which is valid only for a folder with something
  // in it. GoogleTest evaluates the streamed part on failure alone, and failure means there is an
  // entry.
  EXPECT_TRUE(fs::is_empty(dir.path)) << "nothing was created: " << fs::directory_iterator(dir.path)->path();
}

INSTANTIATE_TEST_SUITE_P(Options, MalformedOption, testing::ValuesIn(kOptions),
                         [](const testing::TestParamInfo<OptionCase>& p) { return std::string(p.param.name); });

}  // namespace

namespace {

// output[0] is the option, which the expected message starts with, and output[1] is the path that
// collides. `save` differs only in the last row, where the save itself is reached through a link.
struct OutputOnSaveCase {
  const char* name;
  std::vector<std::string> output;  // the option and its path, from the folder above data/
  const char* save = "data/save.db";
};

void PrintTo(const OutputOnSaveCase& c, std::ostream* os) { *os << c.name; }

// No single kind of comparison catches all rows. The hard link shares nothing with the save's
// path, so only the file's identity gives it away, while the dangling link and the companions may
// name files that do not exist yet and have no identity to compare.
const OutputOnSaveCase kOutputsOnSave[] = {
    {"TheSaveSpeltRelative", {"--stats", "data/save.db"}},
    {"TheSaveSpeltRoundabout", {"--record", "data/../data/./save.db"}},
    {"ALinkToTheSave", {"--dump-state", "alias.db"}},
    {"AHardLinkOfTheSave", {"--record", "hard.db"}},
    {"ADanglingLinkToTheLog", {"--stats", "wal-link"}},
    {"TheSharedMemoryFile", {"--dump-state", "data/save.db-shm"}},
    {"TheJournal", {"--stats", "data/save.db-journal"}},
    {"TheLockFile", {"--record", "data/save.db.lock"}},
    {"TheCleanCloseMarker", {"--dump-state", "data/save.db-closed"}},
    {"TheLogOfASaveGivenThroughALink", {"--stats", "data/save.db-wal"}, "alias.db"},
};

class OutputOnSave : public testing::TestWithParam<OutputOnSaveCase> {};

TEST_P(OutputOnSave, IsRefusedInOneLineWithExitCodeTwoAndTheSaveStaysAsItWas) {
  const OutputOnSaveCase& c = GetParam();
  e2e::TempDir dir;
  fs::create_directory(dir.path / "data");
  const std::string save = dir / "data/save.db";
  // The store has to be written and closed before the links are made, because a hard link needs an
  // existing file.
  storeWith(save, [](sf::SaveStore& s) { ASSERT_TRUE(s.save("level", std::int32_t{9})); });
  // A relative target is resolved from the folder the link lies in, so this leads to data/save.db
  // wherever the temporary folder is. The target need not exist, which the next link relies on.
  fs::create_symlink("data/save.db", dir.path / "alias.db");
  fs::create_symlink("data/save.db-wal", dir.path / "wal-link");
  fs::create_hard_link(save, dir.path / "hard.db");
  const std::string before = e2e::readFile(save);
  std::set<std::string> files;
  // Taken after the set-up is finished. A set is used because directory iteration has no fixed
  // order.
  for (const auto& e : fs::directory_iterator(dir.path / "data")) files.insert(e.path().filename().string());

  std::vector<std::string> args{"--headless", "--seconds", "1", "--save", c.save};
  args.insert(args.end(), c.output.begin(), c.output.end());
  // The run's working folder is the temporary one, so the relative paths of the table and the
  // links above meet at the same files.
  const e2e::SplitResult r = e2e::runGameSplit(args, dir.path);
  EXPECT_EQ(r.exitCode, 2) << r.err;
  EXPECT_EQ(e2e::count(r.err, "\n"), 1) << r.err;
  EXPECT_NE(r.err.find(c.output[0] + " would overwrite"), std::string::npos) << r.err;
  // The same bytes and, below, the same file names: the refusal must come before the store is
  // opened, as opening could already leave a log or a lock.
  EXPECT_EQ(e2e::readFile(save), before);
  std::set<std::string> after;
  for (const auto& e : fs::directory_iterator(dir.path / "data")) after.insert(e.path().filename().string());
  EXPECT_EQ(after, files) << "no log, no lock, nothing new";
}

INSTANTIATE_TEST_SUITE_P(Spellings, OutputOnSave, testing::ValuesIn(kOutputsOnSave),
                         [](const testing::TestParamInfo<OutputOnSaveCase>& p) { return std::string(p.param.name); });

}  // namespace
