/*
 * Checks what the store promises about single records: exact values, keys, types, defaults,
 * batches and the file name used. Value is a variant over the four storable types, so tables of
 * mixed cases can run through saveValue, loadValue and bits, which pick the matching overload by
 * visiting it. Most tests write in one block and read through a second store, so that the values
 * have to come from the file. The last test covers the choice of the default path and needs no
 * store.
 */
#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "engine/core/Log.h"
#include "platform/common/SavePath.h"
#include "platform/common/SaveStore.h"

namespace {

using savetest::TempDir;
using Value = std::variant<std::int32_t, float, bool, glm::vec3>;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Floats compare by bit pattern, so -0 and NaN must come back exactly.
std::vector<std::uint32_t> bits(const Value& v) {
  // A vec3 gives three words and the other types one. The type itself is not part of the result,
  // so int 1 and true compare equal; tests that care about the stored type check it separately.
  return std::visit(
      [](auto x) -> std::vector<std::uint32_t> {
        using T = decltype(x);
        if constexpr (std::is_same_v<T, glm::vec3>) {
          return {std::bit_cast<std::uint32_t>(x.x), std::bit_cast<std::uint32_t>(x.y),
                  std::bit_cast<std::uint32_t>(x.z)};
        } else if constexpr (std::is_same_v<T, float>) {
          return {std::bit_cast<std::uint32_t>(x)};
        } else {
          // Only int and bool get here; int -1 becomes 0xFFFFFFFF, so negative numbers stay
          // distinct.
          return {static_cast<std::uint32_t>(x)};
        }
      },
      v);
}

// Visiting hands save the plain type held by the variant, so the type of the record follows from
// the table entry.
sf::SaveResult saveValue(sf::SaveStore& store, const std::string& key, const Value& v) {
  return std::visit([&](auto x) { return store.save(key, x); }, v);
}

// A default of the same type that differs from the value, so "came back as the default" shows.
Value loadValue(sf::SaveStore& store, const std::string& key, const Value& like) {
  return std::visit(
      [&](auto x) -> Value {
        using T = decltype(x);
        if constexpr (std::is_same_v<T, glm::vec3>) {
          // No vec3 in the tables equals this default, so it needs no second choice.
          return store.load(key, glm::vec3(7.0f, 7.0f, 7.0f));
        } else if constexpr (std::is_same_v<T, bool>) {
          return store.load(key, !x);
        } else {
          // The default is 7, or 8 when the value is 7 itself: a stored int 7 is read with 8, a
          // stored 0 with 7. NaN equals nothing, so it is read with 7.
          return store.load(key, static_cast<T>(x == T(7) ? 8 : 7));
        }
      },
      like);
}

struct RoundTrip {
  const char* name;
  // A std::string because one key contains a NUL, which would cut a C string short after its first
  // letter.
  std::string key;
  Value value;
};

// The keys must stay distinct, since all rows go into one store and the number of records is
// compared with the number of rows.
const RoundTrip kRoundTrips[] = {
    {"int zero", "coins", std::int32_t{0}},
    {"int min", "min", std::numeric_limits<std::int32_t>::min()},
    {"int max", "max", std::numeric_limits<std::int32_t>::max()},
    {"int minus one", "m1", std::int32_t{-1}},
    {"float negative zero", "negzero", -0.0f},
    {"float largest", "big", std::numeric_limits<float>::max()},
    {"float lowest", "low", std::numeric_limits<float>::lowest()},
    {"float smallest subnormal", "tiny", std::numeric_limits<float>::denorm_min()},
    {"float infinity", "inf", -kInf},
    {"float NaN", "nan", kNaN},
    {"float plain", "volume", 0.35f},
    {"bool true", "sound", true},
    {"bool false", "music", false},
    {"vec3 plain", "spot", glm::vec3(1.5f, -2.25f, 1e-7f)},
    {"vec3 edges", "edges", glm::vec3(-0.0f, kNaN, std::numeric_limits<float>::max())},
    {"empty key", "", std::int32_t{42}},
    {"unicode key", "Münze-金币-🍉", std::int32_t{17}},
    {"quote and SQL in key", "'; DROP TABLE records; --", std::int32_t{5}},
    {"key with NUL", std::string("a\0b", 3), std::int32_t{9}},
    {"long key", std::string(5000, 'k'), true},
};

class SaveStoreTest : public ::testing::Test {
 protected:
  TempDir dir;
  sf::Log log;
  std::string path = dir.file("save.db");
  void SetUp() override { log.setEcho(false); }
};

TEST_F(SaveStoreTest, EveryTypeRoundTripsExactlyThroughAReopenedFile) {
  {
    sf::SaveStore store(log, path);
    for (const RoundTrip& c : kRoundTrips) ASSERT_TRUE(saveValue(store, c.key, c.value)) << c.name;
  }
  // Capturing starts after the writes, so the check at the end covers the reopening and the reads.
  sf::LogCapture lines(log);
  sf::SaveStore store(log, path);
  for (const RoundTrip& c : kRoundTrips) {
    EXPECT_TRUE(store.exists(c.key)) << c.name;
    EXPECT_EQ(bits(loadValue(store, c.key, c.value)), bits(c.value)) << c.name;
  }
  EXPECT_EQ(store.loadInt("min"), std::numeric_limits<std::int32_t>::min());
  // Compared as bits because -0.0f == 0.0f, so a plain comparison would not notice a lost sign.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(store.load<float>("negzero")), std::bit_cast<std::uint32_t>(-0.0f));
  EXPECT_TRUE(store.load<bool>("sound"));
  const auto stored = savetest::inspect(path);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->size(), std::size(kRoundTrips)) << "the key that looks like SQL was bound, not run";
  EXPECT_TRUE(lines.lines().empty());
}

TEST_F(SaveStoreTest, KeysAreCaseSensitiveAndASaveReplacesValueAndType) {
  sf::SaveStore store(log, path);
  ASSERT_TRUE(store.save("Coins", 1));
  ASSERT_TRUE(store.save("coins", 2));
  ASSERT_TRUE(store.save("coins", 3));
  EXPECT_EQ(store.load("Coins", 0), 1);
  EXPECT_EQ(store.load("coins", 0), 3);
  // The same key now gets a float, which has to replace the int record instead of standing beside
  // it.
  ASSERT_TRUE(store.save("coins", 2.5f));
  EXPECT_EQ(store.load("coins", 0.0f), 2.5f);
  const auto stored = savetest::inspect(path);
  ASSERT_TRUE(stored);
  ASSERT_EQ(stored->size(), 2u);
  // These checks count on inspect listing Coins before coins.
  EXPECT_EQ((*stored)[0].key, "Coins");
  EXPECT_EQ((*stored)[1].key, "coins");
  EXPECT_EQ((*stored)[1].kind, sf::SaveKind::Float);
}

TEST_F(SaveStoreTest, AbsentKeysGiveTheDefaultAndReadingNeverWrites) {
  sf::SaveStore store(log, path);
  sf::LogCapture lines(log);
  EXPECT_FALSE(store.exists("level"));
  EXPECT_EQ(store.load("level", 3), 3);
  EXPECT_EQ(store.load("volume", 0.5f), 0.5f);
  EXPECT_TRUE(store.load("sound", true));
  EXPECT_EQ(store.load("spawn", glm::vec3(1, 2, 3)), glm::vec3(1, 2, 3));
  // Asked again after the loads: a default that was handed out must not have become a record.
  EXPECT_FALSE(store.exists("level"));
  EXPECT_FALSE(store.exists("spawn"));
  const auto stored = savetest::inspect(path);
  ASSERT_TRUE(stored);
  EXPECT_TRUE(stored->empty());
  EXPECT_TRUE(lines.lines().empty()) << "a default for an absent key is the normal case";

  // Without a default to fall back on, an absent key gives 0 and a line in the log.
  EXPECT_EQ(store.loadInt("level"), 0);
  EXPECT_EQ(lines.countContaining("'level'"), 1) << "load(key) is only asked for keys that exist";
}

struct WrongType {
  const char* name;
  Value stored;
  Value asked;
};

TEST_F(SaveStoreTest, AReadOfAnotherTypeGivesTheDefaultLogsOnceAndOverwritesNothing) {
  // Each asked value differs from what a conversion would give. Int 1 read as bool would convert
  // to true, so the default is false; float 2.0 read as int would give 2, so the default is 3.
  const WrongType cases[] = {
      {"int read as float", std::int32_t{7}, 1.5f},     {"int read as bool", std::int32_t{1}, false},
      {"float read as int", 2.0f, std::int32_t{3}},     {"bool read as int", true, std::int32_t{0}},
      {"vec3 read as float", glm::vec3(1, 2, 3), 4.0f}, {"float read as vec3", 1.0f, glm::vec3(9, 9, 9)},
  };
  sf::SaveStore store(log, path);
  for (const WrongType& c : cases) {
    ASSERT_TRUE(saveValue(store, c.name, c.stored)) << c.name;
    sf::LogCapture lines(log);
    // Visits the asked value, not the stored one, so load is called with the wrong type on
    // purpose.
    const Value got = std::visit([&](auto def) -> Value { return store.load(c.name, def); }, c.asked);
    EXPECT_EQ(bits(got), bits(c.asked)) << c.name;
    EXPECT_EQ(lines.lines().size(), 1u) << c.name;
    EXPECT_EQ(lines.countContaining(c.name), 1) << c.name;
    // Reads with the right type again, using a default that differs from the stored value, so a
    // lost record would show.
    EXPECT_EQ(bits(loadValue(store, c.name, c.stored)), bits(c.stored)) << c.name << ": still stored";
  }
}

// A record planted by another program: its key, 1 MB long with a line break and a terminal
// escape, is named in one short line.
TEST_F(SaveStoreTest, AKeyQuotedInALogLineIsCutShortAndItsControlCharactersEscaped) {
  const std::string key = "\x1b[2J" + std::string(1 << 20, 'k') + "\nforged line";
  sf::SaveStore store(log, path);
  // Stored as a float and read as an int below, because a type mismatch is what makes the store
  // quote the key.
  ASSERT_TRUE(store.save(key, 1.0f));
  sf::LogCapture lines(log);
  EXPECT_EQ(store.loadInt(key), 0);
  ASSERT_EQ(lines.lines().size(), 1u);
  const std::string& line = lines.lines()[0];
  EXPECT_LT(line.size(), 200u);
  EXPECT_EQ(line.find_first_of("\x1b\n"), std::string::npos) << line;
  // The escape byte appears as the four characters \x1b, so a terminal prints it instead of
  // obeying it.
  EXPECT_NE(line.find("'\\x1b[2Jkkk"), std::string::npos) << line;
  // The dots stand inside the closing quote, which shows that the key was cut and not the whole
  // line.
  EXPECT_NE(line.find("kkk...'"), std::string::npos) << line;
}

TEST_F(SaveStoreTest, ABatchStoresAllItsRecordsAndACancelledOneNone) {
  {
    sf::SaveStore store(log, path);
    ASSERT_TRUE(store.save("coins", 10));
    ASSERT_TRUE(store.transaction([](sf::SaveBatch& b) {
      b.save("coins", 25);
      b.save("level", 4);
      b.save("spawn", glm::vec3(0, 1, 0));
      b.save("coins", 30);  // the later write of a key in a batch wins
    }));
    // A cancelled batch still counts as a success: the result is true although nothing is stored.
    ASSERT_TRUE(store.transaction([&](sf::SaveBatch& b) {
      b.save("coins", 99);
      b.save("gun2", true);
      // 30 comes from the batch before; the 99 queued just above is not visible yet.
      EXPECT_EQ(store.load("coins", 0), 30) << "reads inside a batch see the stored values";
      b.cancel();
    }));
  }
  sf::SaveStore store(log, path);
  EXPECT_EQ(store.load("coins", 0), 30);
  EXPECT_EQ(store.load("level", 0), 4);
  EXPECT_EQ(store.load("spawn", glm::vec3(0)), glm::vec3(0, 1, 0));
  EXPECT_FALSE(store.exists("gun2"));
}

TEST_F(SaveStoreTest, InMemoryStoresKeepNothingAndTouchNoFile) {
  {
    sf::SaveStore store(log, std::string(sf::SaveStore::kInMemory));
    ASSERT_TRUE(store.save("coins", 5));
    EXPECT_EQ(store.load("coins", 0), 5);
  }
  sf::SaveStore again(log, std::string(sf::SaveStore::kInMemory));
  EXPECT_FALSE(again.exists("coins"));
  // SQLite's special name must not end up as a real file in the working directory.
  EXPECT_FALSE(savetest::fs::exists(":memory:"));
}

TEST_F(SaveStoreTest, AMissingFolderIsCreated) {
  // None of the folders a, b and the one below them exist yet.
  const std::string nested = dir.file("a/b/splatfall/save.db");
  {
    sf::SaveStore store(log, nested);
    ASSERT_TRUE(store.save("coins", 1));
  }
  sf::SaveStore store(log, nested);
  EXPECT_EQ(store.load("coins", 0), 1);
}

TEST_F(SaveStoreTest, APathThatReadsLikeAnSqliteUriIsStillJustAFileName) {
  const char* const names[] = {"file:save.db", "file:save.db?mode=memory", "file:save.db?immutable=1"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    TempDir here;
    // Runs in a child because chdir changes the working directory of the whole process, and the
    // names under test are relative.
    const auto child = savetest::runInChild([&](int fd) {
      if (chdir(here.path().c_str()) != 0) return 2;
      sf::Log childLog;
      childLog.setEcho(false);
      {
        sf::SaveStore store(childLog, name);
        if (!store.save("coins", 5)) return 3;
      }
      sf::SaveStore store(childLog, name);
      // Had mode=memory been obeyed, the second store would find nothing and report coins=0.
      savetest::writeText(fd, "coins=" + std::to_string(store.load("coins", 0)));
      return 0;
    });
    EXPECT_EQ(child.exitCode, 0);
    EXPECT_EQ(child.output, "coins=5");
    EXPECT_TRUE(savetest::fs::exists(here.path() / name)) << "the file has the name given";
    // This file would appear if the name were parsed as a URI and its file: prefix dropped.
    EXPECT_FALSE(savetest::fs::exists(here.path() / "save.db"));
  }
  const std::string doubledSlash = "/" + dir.file("store.db");  // "//tmp/..." names no host
  {
    sf::SaveStore store(log, doubledSlash);
    ASSERT_TRUE(store.save("coins", 6));
  }
  sf::SaveStore store(log, doubledSlash);
  EXPECT_EQ(store.load("coins", 0), 6);
}

// The two environment values are passed in as arguments, so the cases need not change the
// environment of the test process. A null pointer stands for a variable that isn't set.
TEST(SavePath, TheDefaultPathFollowsTheDataFolderConventions) {
  struct Case {
    const char* name;
    const char* xdg;
    const char* home;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"XDG_DATA_HOME wins", "/data", "/home/p", "/data/splatfall/save.db"},
      {"no XDG_DATA_HOME", nullptr, "/home/p", "/home/p/.local/share/splatfall/save.db"},
      {"empty XDG_DATA_HOME", "", "/home/p", "/home/p/.local/share/splatfall/save.db"},
      {"relative XDG_DATA_HOME is ignored", "data", "/home/p", "/home/p/.local/share/splatfall/save.db"},
      {"nothing to go on", nullptr, nullptr, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(sf::defaultSavePath(c.xdg, c.home), c.expected) << c.name;
}

}  // namespace
