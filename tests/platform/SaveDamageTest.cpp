/*
 * Gives the save store files that it cannot use or cannot write, then checks what is left on disk
 * and how much is logged. For unusable files a table of makers builds each kind, and the store has
 * to move the file aside under a label and start afresh. For read-only files and folders the store
 * runs in a child process that reports its result as text, while the parent sets the permissions
 * beforehand and inspects the files afterwards.
 */
#include <sys/stat.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "engine/core/Log.h"
#include "platform/common/SaveStore.h"

namespace {

namespace fs = savetest::fs;
using savetest::TempDir;

std::string randomBytes(std::size_t n, unsigned seed) {
  // The standard fixes the output of mt19937, so a seed gives the same bytes on every run and
  // platform.
  std::mt19937 rng(seed);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(rng() & 0xff);
  return s;
}

// A real store with enough records to fill several pages, closed cleanly.
void writeRealStore(const std::string& path) {
  sf::Log log;
  log.setEcho(false);
  sf::SaveStore store(log, path);
  const auto ok = store.transaction([](sf::SaveBatch& b) {
    // Each key has at least 7 + 80 + 1 = 88 characters, so 400 of them take more than 35,000
    // bytes, and halving the file cuts away whole pages.
    for (int i = 0; i < 400; ++i) b.save("record-" + std::string(80, 'r') + std::to_string(i), i);
  });
  ASSERT_TRUE(ok);
  ASSERT_TRUE(store.save("coins", 5));
}

// A database made by some other program, in SQLite's default rollback-journal mode.
void makeDatabase(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // EXPECT rather than ASSERT, so the connection is still closed when the statement fails.
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

void truncateTo(const std::string& path, std::uintmax_t size) { fs::resize_file(path, size); }

// Files in `dir` whose name starts with `prefix`, companions excluded.
std::vector<fs::path> setAside(const fs::path& dir, const std::string& prefix) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name.rfind(prefix, 0) == 0 && !name.ends_with("-wal") && !name.ends_with("-shm")) out.push_back(e.path());
  }
  return out;
}

struct Damage {
  const char* name;
  // Builds the unusable file at the given path; the test runs it before opening a store there.
  std::function<void(const std::string& path)> make;
  // The word expected in the new name, as in "save.db.damaged-" followed by the rest.
  const char* label;
  // Set when the maker also writes a WAL and an SHM file, which have to move along with the
  // database.
  bool withCompanions = false;
};

const Damage kDamages[] = {
    {"truncated to half",
     [](const std::string& p) {
       writeRealStore(p);
       // The header page survives the cut, but the page count it holds is now larger than the
       // file.
       truncateTo(p, fs::file_size(p) / 2);
     },
     "damaged"},
    {"truncated inside the header",
     [](const std::string& p) {
       writeRealStore(p);
       // An SQLite header is 100 bytes long, so this cut falls inside it.
       truncateTo(p, 60);
     },
     "damaged"},
    {"random bytes", [](const std::string& p) { savetest::writeAll(p, randomBytes(8192, 7)); }, "damaged"},
    {"random bytes with WAL and SHM beside",
     [](const std::string& p) {
       savetest::writeAll(p, randomBytes(8192, 8));
       savetest::writeAll(p + "-wal", randomBytes(4096, 9));
       savetest::writeAll(p + "-shm", randomBytes(1024, 10));
     },
     "damaged", true},
    {"a text file", [](const std::string& p) { savetest::writeAll(p, "coins=5\nlevel=3\n"); }, "damaged"},
    {"a newer schema",
     [](const std::string& p) {
       writeRealStore(p);
       ASSERT_EQ(savetest::querySingle(p, "PRAGMA user_version = 2"), "");
       ASSERT_EQ(savetest::querySingle(p, "PRAGMA user_version"), "2");
     },
     "newer"},
    {"another program's database",
     [](const std::string& p) {
       makeDatabase(p, "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1);");
     },
     "foreign"},
    {"another program's records table",
     [](const std::string& p) {
       makeDatabase(
           p, "CREATE TABLE records (id INTEGER PRIMARY KEY, body TEXT); INSERT INTO records (body) VALUES ('x');");
     },
     "foreign"},
    {"a negative schema version",
     [](const std::string& p) {
       writeRealStore(p);
       // SQLite keeps user_version as a signed number. A negative one has to be labelled foreign,
       // unlike the 2 above, which counts as newer.
       ASSERT_EQ(savetest::querySingle(p, "PRAGMA user_version = -1"), "");
     },
     "foreign"},
    {"a schema format SQLite does not read",
     [](const std::string& p) {
       writeRealStore(p);
       std::string bytes = savetest::readAll(p);
       bytes[47] = 9;  // the header's big-endian schema format number at offset 44 (1 to 4 are known)
       savetest::writeAll(p, bytes);
     },
     "damaged"},
    {"a file format this SQLite only reads",
     [](const std::string& p) {
       writeRealStore(p);
       std::string bytes = savetest::readAll(p);
       bytes[18] = 3;  // the header's write format version: SQLite would open the file read-only
       savetest::writeAll(p, bytes);
     },
     "newer"},
    {"keys out of order",
     [](const std::string& p) {
       writeRealStore(p);
       // The loop below patches each copy of the key. It can resume at the same offset because a
       // patched copy no longer matches.
       std::string bytes = savetest::readAll(p);
       // "coins" sorts first; as "zoins" the page is out of order and a lookup misses records.
       for (auto at = bytes.find("coins"); at != std::string::npos; at = bytes.find("coins", at)) bytes[at] = 'z';
       savetest::writeAll(p, bytes);
       // Proves that quick_check does not notice this damage, so the store has to find it in some
       // other way.
       ASSERT_EQ(savetest::querySingle(p, "PRAGMA quick_check"), "ok");
     },
     "damaged"},
};

TEST(SaveDamage, EachKindOfDamagedFileIsSetAsideWithOneLineAndAFreshStoreStarts) {
  for (const Damage& c : kDamages) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.file("save.db");
    c.make(path);
    // Read before the store opens, as opening is what moves the file.
    const std::string original = savetest::readAll(path);
    const std::string originalWal = c.withCompanions ? savetest::readAll(path + "-wal") : "";

    sf::Log log;
    log.setEcho(false);
    sf::LogCapture lines(log);
    {
      sf::SaveStore store(log, path);
      // ASSERT, because the lines below index the first entry.
      ASSERT_EQ(lines.lines().size(), 1u);
      EXPECT_EQ(lines.countContaining("moved it to"), 1) << lines.lines()[0];
      EXPECT_FALSE(store.exists("coins"));
      // The default of 12 differs from the 5 in the old file and the 13 saved next, so the result
      // shows where the value came from.
      EXPECT_EQ(store.load("coins", 12), 12);
      ASSERT_TRUE(store.save("coins", 13));
    }
    const auto moved = setAside(dir.path(), std::string("save.db.") + c.label + "-");
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_NE(lines.lines()[0].find(moved[0].string()), std::string::npos) << "the line names the new file";
    EXPECT_TRUE(savetest::readAll(moved[0]) == original) << "the damaged bytes are kept as they were";
    if (c.withCompanions) {
      EXPECT_TRUE(savetest::readAll(moved[0].string() + "-wal") == originalWal) << "the WAL moved with its file";
      // Only the presence of the SHM file is checked, not its bytes.
      EXPECT_TRUE(fs::exists(moved[0].string() + "-shm"));
    }
    lines.clear();
    // A second open shows that the fresh store was kept on disk and is not itself taken for
    // damaged, as it logs nothing.
    sf::SaveStore reopened(log, path);
    EXPECT_EQ(reopened.load("coins", 0), 13);
    EXPECT_TRUE(lines.lines().empty());
  }
}

TEST(SaveDamage, TwoDamagedFilesInTheSameSecondGetTheirOwnNames) {
  TempDir dir;
  const std::string path = dir.file("save.db");
  sf::Log log;
  log.setEcho(false);
  for (int i = 0; i < 2; ++i) {
    // Each round writes to the path that the previous store has just moved its file away from.
    savetest::writeAll(path, "not a database " + std::to_string(i));
    sf::SaveStore store(log, path);
  }
  const auto moved = setAside(dir.path(), "save.db.damaged-");
  ASSERT_EQ(moved.size(), 2u);
  std::vector<std::string> contents{savetest::readAll(moved[0]), savetest::readAll(moved[1])};
  // Directory order is unspecified, so the contents are sorted before comparing.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"not a database 0", "not a database 1"}));
}

// Read-only cases run in a child without root, so the permissions hold.
struct ReadOnly {
  const char* name;
  bool fileExists;
  bool damaged;
  mode_t fileMode;
  mode_t dirMode;
  const char* expected;  // what the child reports
};

TEST(SaveDamage, AReadOnlyFileOrFolderFailsEachWriteWithOneLineAndKeepsTheFile) {
  // A write can fail because the file itself is read-only, or because SQLite cannot create its
  // journal files in a read-only folder. In the last case the damaged file cannot be moved aside
  // either, so the load falls back to 0.
  const ReadOnly cases[] = {
      {"read-only file", true, false, 0444, 0755, "coins=5 save=failed writeLines=1"},
      {"read-only folder", true, false, 0644, 0555, "coins=5 save=failed writeLines=1"},
      {"read-only empty folder", false, false, 0644, 0555, "coins=0 save=failed writeLines=1"},
      {"damaged file in a read-only folder", true, true, 0644, 0555, "coins=0 save=failed writeLines=1"},
  };
  for (const ReadOnly& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path folder = dir.path() / "data";
    fs::create_directory(folder);
    const std::string path = (folder / "save.db").string();
    if (c.damaged) {
      savetest::writeAll(path, randomBytes(4096, 3));
    } else if (c.fileExists) {
      writeRealStore(path);
    }
    const std::string before = c.fileExists ? savetest::readAll(path) : "";
    // Lets a child running as another user pass through the temporary folder.
    chmod(dir.path().c_str(), 0755);
    // Root is not held back by permission bits, so when the test runs as root the folder and file
    // are given to another user.
    if (geteuid() == 0) {
      ASSERT_EQ(chown(folder.c_str(), 65534, 65534), 0);
      if (c.fileExists) {
        ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
      }
    }
    // Permissions come last, because creating and filling the files above needed write access.
    if (c.fileExists) chmod(path.c_str(), c.fileMode);
    chmod(folder.c_str(), c.dirMode);

    // The child exits with 2 if it could not give up root, 3 if opening logged more than one line,
    // and 0 otherwise. The remaining results travel as text for the parent to compare.
    const auto child = savetest::runInChild([&](int fd) {
      if (!savetest::dropRoot()) return 2;
      sf::Log log;
      log.setEcho(false);
      sf::LogCapture lines(log);
      sf::SaveStore store(log, path);
      // Lines logged by opening are counted apart, so writeLines holds only what the load and the
      // save added.
      const std::size_t openLines = lines.lines().size();
      const std::int32_t coins = store.load("coins", 0);
      const bool saved = static_cast<bool>(store.save("coins", 6));
      const std::size_t writeLines = lines.lines().size() - openLines;
      savetest::writeText(fd, "coins=" + std::to_string(coins) + " save=" + (saved ? "ok" : "failed") +
                                  " writeLines=" + std::to_string(writeLines));
      return openLines <= 1 ? 0 : 3;
    });
    EXPECT_EQ(child.exitCode, 0) << "more than one line at open";
    EXPECT_EQ(child.output, c.expected);
    // Gives write access back so that the temporary folder can be cleaned up.
    chmod(folder.c_str(), 0755);
    if (c.fileExists) {
      EXPECT_TRUE(savetest::readAll(path) == before) << "the file is left as it was";
    }
    // The trailing dot keeps "save.db" itself out of the search while matching a file set aside
    // under any label.
    EXPECT_TRUE(setAside(folder, "save.db.").empty());
  }
}

}  // namespace
