/*
 * Puts save files into the states that kills, stray logs, read-only folders and a full disk leave
 * behind, then opens them again. Child processes do the damage, because a store in the test
 * process would be closed by its destructor. The parent waits for the child, opens a store on the
 * same path and checks three things: the values it loads, the lines it logs and the files left in
 * the folder. An expected failure has to be reported in a fixed number of lines, and a normal
 * recovery in none.
 */
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "engine/core/Log.h"
#include "platform/common/SaveStore.h"

namespace {

namespace fs = savetest::fs;
using savetest::TempDir;

// A run that saves "coins" = 1..last (each save returned) and is then killed: the newest
// values are in the WAL only.
void killAfterSaves(const std::string& path, std::int32_t last) {
  // The pipe tells the parent when the saves are done, so the kill can't come before the last of
  // them. The ASSERT macros return from the function they stand in, which is why the helpers that
  // use them return void.
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(fds[0]);
    sf::Log log;
    log.setEcho(false);
    sf::SaveStore store(log, path);
    for (std::int32_t i = 1; i <= last; ++i) {
      // Leaves without writing to the pipe, so the parent reads 0 bytes instead of 5 and the test
      // fails there.
      if (!store.save("coins", i)) _exit(3);
    }
    savetest::writeText(fds[1], "saved");
    // Keeps the store open until the kill. Returning would run its destructor, and a clean close
    // lets SQLite move the WAL into the main file.
    pause();
    _exit(4);
  }
  // With the parent's own write end still open, the read below would block forever if the child
  // died early.
  close(fds[1]);
  char buf[8] = {};
  const ssize_t n = read(fds[0], buf, 5);
  close(fds[0]);
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  // Checked only after waitpid, so that a failed run leaves no child behind.
  ASSERT_EQ(n, 5) << "the writer did not get its saves done";
  ASSERT_TRUE(WIFSIGNALED(status));
}

// A store with "coins" = 1 in its main file, closed cleanly, then a killed run that saved up to 5.
void crashAfterNewerSaves(const std::string& path) {
  {
    sf::Log log;
    log.setEcho(false);
    sf::SaveStore store(log, path);
    ASSERT_TRUE(store.save("coins", 1));
  }
  killAfterSaves(path, 5);
  // Shows that the kill did leave saves in the WAL; without them the read-only cases would prove
  // nothing.
  ASSERT_GT(fs::file_size(path + "-wal"), 0u);
}

TEST(SaveRecovery, AZeroByteFileIsAStoreNotYetCreated) {
  TempDir dir;
  const std::string path = dir.file("save.db");
  savetest::writeAll(path, "");
  sf::Log log;
  log.setEcho(false);
  sf::LogCapture lines(log);
  {
    sf::SaveStore store(log, path);
    EXPECT_EQ(store.load("coins", 3), 3);
    ASSERT_TRUE(store.save("coins", 4));
  }
  sf::SaveStore store(log, path);
  EXPECT_EQ(store.load("coins", 0), 4);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(lines.lines().empty()) << lines.lines().front();
  EXPECT_EQ(savetest::countFiles(dir.path(), "damaged"), 0);
}

TEST(SaveRecovery, AStoreKilledDuringItsFirstOpenIsCreatedAgainWithoutADamageLine) {
  // The delay before the kill grows by 135 microseconds a round, from 0 to 59 * 135 = 7965, and
  // starts again at round 60.
  const int rounds = savetest::rounds(120);
  int halfMade = 0;  // rounds that left a file behind, so the loop reached the creation
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    TempDir dir;
    const std::string path = dir.file("save.db");
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      sf::Log log;
      log.setEcho(false);
      sf::SaveStore store(log, path);
      // _exit runs no destructors, so even a child that gets this far ends without closing its
      // store.
      _exit(store.save("coins", 9) ? 0 : 3);
    }
    // 0 to 8 ms after the start, in steps that cover every stage of the creation.
    std::this_thread::sleep_for(std::chrono::microseconds(round % 60 * 135));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    // The child may have ended before the signal came. Until waitpid collects it, its pid is not
    // reused, so the kill can't hit another process.
    const bool finished = WIFEXITED(status);
    if (finished) {
      ASSERT_EQ(WEXITSTATUS(status), 0);
    } else if (fs::exists(path)) {
      ++halfMade;
    }

    sf::Log log;
    log.setEcho(false);
    sf::LogCapture lines(log);
    {
      sf::SaveStore store(log, path);
      const std::int32_t coins = store.load("coins", 0);
      // A finished child reported its save, so 9 has to be there. A killed one may have been
      // stopped on either side of the commit, so 0 is allowed as well, but nothing else.
      EXPECT_TRUE(coins == 9 || (!finished && coins == 0)) << coins;
      EXPECT_TRUE(store.save("level", 2));
    }
    EXPECT_TRUE(lines.lines().empty()) << lines.lines().front();
    EXPECT_EQ(savetest::countFiles(dir.path(), "damaged"), 0);
    // Opened while the log is still captured but after the checks on it; its only job is to show
    // that the save made after the recovery reached the file.
    sf::SaveStore again(log, path);
    EXPECT_EQ(again.load("level", 0), 2);
  }
  // Without this the test could pass with kills that all came too early or too late to interrupt
  // anything.
  EXPECT_GT(halfMade, 0) << "no kill landed inside the first open";
}

TEST(SaveRecovery, AWalWhoseDatabaseIsGoneIsSetAsideWithOneLine) {
  struct Case {
    const char* name;
    bool keepEmptyFile;
  };
  for (const Case c : {Case{"database file missing", false}, Case{"database file empty", true}}) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.file("save.db");
    killAfterSaves(path, 3);
    fs::remove(path);
    if (c.keepEmptyFile) savetest::writeAll(path, "");
    // Copied before the store opens, to compare with the file that is set aside.
    const std::string wal = savetest::readAll(path + "-wal");
    ASSERT_FALSE(wal.empty());

    sf::Log log;
    log.setEcho(false);
    sf::LogCapture lines(log);
    {
      sf::SaveStore store(log, path);
      // Checked before the first load or save, so the line has to come from the constructor.
      ASSERT_EQ(lines.lines().size(), 1u);
      EXPECT_EQ(store.load("coins", 0), 0) << "a fresh store";
      EXPECT_TRUE(store.save("coins", 7));
    }
    std::string kept;
    for (const auto& e : fs::directory_iterator(dir.path())) {
      const std::string name = e.path().filename().string();
      // The middle of the name is left open; the prefix and the suffix are enough to find the log
      // that was set aside.
      if (name.starts_with("save.db.damaged-") && name.ends_with("-wal")) kept = e.path().string();
    }
    ASSERT_FALSE(kept.empty()) << lines.lines()[0];
    EXPECT_NE(lines.lines()[0].find(kept), std::string::npos) << lines.lines()[0];
    // Compared inside EXPECT_TRUE so that a failure doesn't print the binary contents of both
    // files.
    EXPECT_TRUE(savetest::readAll(kept) == wal) << "the log is kept as it was";
    sf::SaveStore reopened(log, path);
    EXPECT_EQ(reopened.load("coins", 0), 7);
    // Still one line in all: the reopened store has nothing left to report.
    EXPECT_EQ(lines.lines().size(), 1u);
  }
}

// A log left by a program that ended without closing an SQLite file of its own at `path`.
void leaveForeignLog(const std::string& path) {
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) _exit(3);
    const char* sql = "PRAGMA journal_mode = WAL; CREATE TABLE t (x); INSERT INTO t VALUES (randomblob(5000))";
    // The connection is left open on purpose. sqlite3_close on the last connection would write the
    // WAL back and delete it, leaving no log to copy.
    _exit(sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK ? 0 : 4);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A status of 0 means a normal exit with code 0; a child ended by a signal gives another value.
  ASSERT_EQ(status, 0);
}

// A store closed cleanly at coins 9, then a log beside it: its own (a later session killed at
// coins 12), another copy's (killed at coins 5) or an unrelated database's.
TEST(SaveRecovery, ALogWrittenElsewhereIsSetAsideAndTheStoresOwnAfterACrashIsApplied) {
  struct Case {
    const char* name;
    // Gets the path of the store under test and a path in a second folder, where a foreign log can
    // be made without touching that store.
    std::function<void(const std::string& path, const std::string& other)> leaveLog;
    // The numbers tell the logs apart. The main file holds 9, the store's own log ends at 12 and
    // the other copy's at 5, so a 5 here would mean that a foreign log had been applied.
    std::int32_t coins;
    bool setAside;
  };
  const Case cases[] = {
      {"its own log after a crash", [](const std::string& path, const std::string&) { killAfterSaves(path, 12); }, 12,
       false},
      {"another copy's log",
       [](const std::string& path, const std::string& other) {
         killAfterSaves(other, 5);
         // copy_file throws if the target exists, so this relies on the store having been closed
         // cleanly, with no WAL of its own left.
         fs::copy_file(other + "-wal", path + "-wal");
       },
       9, true},
      {"an unrelated database's log",
       [](const std::string& path, const std::string& other) {
         leaveForeignLog(other);
         fs::copy_file(other + "-wal", path + "-wal");
       },
       9, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    TempDir elsewhere;
    const std::string path = dir.file("save.db");
    sf::Log log;
    log.setEcho(false);
    {
      sf::SaveStore store(log, path);
      ASSERT_TRUE(store.save("coins", 9));
    }
    c.leaveLog(path, elsewhere.file("save.db"));
    ASSERT_GT(fs::file_size(path + "-wal"), 0u);
    const std::string wal = savetest::readAll(path + "-wal");
    // Starts after the first session, so only what the second open says is counted.
    sf::LogCapture lines(log);
    {
      sf::SaveStore store(log, path);
      EXPECT_EQ(store.load("coins", 0), c.coins);
      ASSERT_EQ(lines.lines().size(), c.setAside ? 1u : 0u) << testing::PrintToString(lines.lines());
      // A log that isn't the store's own gets a .stale- name, unlike a WAL whose database is gone,
      // which is kept as damaged.
      EXPECT_EQ(savetest::countFiles(dir.path(), "damaged") + savetest::countFiles(dir.path(), "foreign"), 0);
      EXPECT_EQ(savetest::countFiles(dir.path(), ".stale-"), c.setAside ? 1 : 0);
      if (c.setAside) {
        EXPECT_NE(lines.lines()[0].find("not this store's"), std::string::npos) << lines.lines()[0];
        for (const auto& e : fs::directory_iterator(dir.path())) {
          if (e.path().string().find(".stale-") != std::string::npos) {
            EXPECT_TRUE(savetest::readAll(e.path()) == wal) << "the stranger is kept as it was";
          }
        }
      }
      EXPECT_TRUE(store.save("coins", 20));
    }
    sf::SaveStore reopened(log, path);
    EXPECT_EQ(reopened.load("coins", 0), 20);
  }
}

TEST(SaveRecovery, AReadOnlyFolderAfterACrashShowsTheNewestSavesOrNone) {
  struct Case {
    const char* name;
    // The -shm file is SQLite's index into the WAL. Without it a reader has to build one, which it
    // can't do in a folder it may not write to.
    bool keepShm;
    bool tempWritable;  // room for a private copy
    // The main file alone holds coins=1, so that value would mean old progress shown as if it were
    // current. The cases allow 5, the newest save, or 0, the default passed to load.
    const char* expected;
  };
  const Case cases[] = {
      {"WAL and its index", true, true, "coins=5 save=failed lines=2 unreadable=0"},
      {"WAL without its index", false, true, "coins=5 save=failed lines=2 unreadable=0"},
      {"WAL without its index and no room for a copy", false, false, "coins=0 save=failed lines=2 unreadable=1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path folder = dir.path() / "data";
    const fs::path temp = dir.path() / "tmp";
    fs::create_directory(folder);
    fs::create_directory(temp);
    const std::string path = (folder / "save.db").string();
    crashAfterNewerSaves(path);
    if (!c.keepShm) fs::remove(path + "-shm");
    const std::string before = savetest::readAll(path);
    const std::string walBefore = savetest::readAll(path + "-wal");
    // Lets the child reach both folders after it has given up root.
    chmod(dir.path().c_str(), 0755);
    chmod(temp.c_str(), c.tempWritable ? 0777 : 0555);
    // Set only after the crash has been staged, since that needs to write here.
    chmod(folder.c_str(), 0555);

    const auto child = savetest::runInChild([&](int fd) {
      // Root ignores the permission bits, so the folder would still be writable without this step.
      if (!savetest::dropRoot()) return 2;
      // Has to be set before the store opens, as this is where the private copy is expected to go.
      setenv("TMPDIR", temp.c_str(), 1);
      sf::Log log;
      log.setEcho(false);
      sf::LogCapture lines(log);
      std::string report;
      {
        sf::SaveStore store(log, path);
        const std::int32_t coins = store.load("coins", 0);
        const bool saved = static_cast<bool>(store.save("coins", 6));
        report = "coins=" + std::to_string(coins) + " save=" + (saved ? "ok" : "failed");
      }
      // Counted after the store is closed, so a line logged by its destructor would show in the
      // total too.
      const bool unreadable = lines.countContaining("the newest saves cannot be read") == 1;
      report += " lines=" + std::to_string(lines.lines().size()) + " unreadable=" + (unreadable ? "1" : "0");
      savetest::writeText(fd, report);
      return 0;
    });
    EXPECT_EQ(child.exitCode, 0);
    EXPECT_EQ(child.output, c.expected) << "a line for the read-only open and one for the failed save";
    // Gives back write access before the temporary folder is removed at the end of the round.
    chmod(folder.c_str(), 0755);
    chmod(temp.c_str(), 0755);
    EXPECT_TRUE(savetest::readAll(path) == before) << "the file is left as it was";
    EXPECT_TRUE(savetest::readAll(path + "-wal") == walBefore) << "the newest saves are kept";
    EXPECT_TRUE(fs::is_empty(temp)) << "the private copy is gone";
  }
}

std::set<std::string> names(const fs::path& dir) {
  // A set has a fixed order, so two listings compare equal however the directory returns its
  // entries.
  std::set<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
  return out;
}

TEST(SaveRecovery, ANewStoreOnAFullDiskSaysSoEachStartAndLeavesNothingToPileUp) {
  // No room at all, and room for part of the new file (the creation stops half-way).
  for (const rlim_t room : {rlim_t{0}, rlim_t{6000}}) {
    SCOPED_TRACE("room for " + std::to_string(room) + " bytes");
    TempDir dir;
    const std::string path = dir.file("save.db");
    const auto child = savetest::runInChild([&](int fd) {
      // Going over the file size limit raises SIGXFSZ, which ends the process by default. Once
      // ignored, the write fails with an error that the store can handle.
      signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{room, room};
      // Set in the child only, because the limit holds for the whole process and the parent needs
      // to write freely afterwards.
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
      std::set<std::string> afterFirst;
      // Three starts in one process, each with its own log and store, so every start has to report
      // the problem afresh.
      for (int start = 0; start < 3; ++start) {
        sf::Log log;
        log.setEcho(false);
        sf::LogCapture lines(log);
        sf::SaveStore store(log, path);
        const bool saved = static_cast<bool>(store.save("coins", 1));
        const bool named = lines.countContaining("the disk is full") == 1 && lines.countContaining("damaged") == 0;
        // Later starts compare their folder with this listing. A new leftover file per start would
        // turn same=1 into same=0.
        if (start == 0) afterFirst = names(dir.path());
        savetest::writeText(fd, "start " + std::to_string(start) + ": lines=" + std::to_string(lines.lines().size()) +
                                    " full=" + (named ? "1" : "0") + " save=" + (saved ? "ok" : "failed") +
                                    " same=" + (names(dir.path()) == afterFirst ? "1" : "0") + "\n");
      }
      return 0;
    });
    ASSERT_EQ(child.exitCode, 0);
    EXPECT_EQ(child.output,
              "start 0: lines=2 full=1 save=failed same=1\n"
              "start 1: lines=2 full=1 save=failed same=1\n"
              "start 2: lines=2 full=1 save=failed same=1\n");
    EXPECT_EQ(savetest::countFiles(dir.path(), "damaged"), 0);

    sf::Log log;
    log.setEcho(false);
    sf::LogCapture lines(log);
    {
      // Opens whatever the failed starts left at this path, now without a limit.
      sf::SaveStore store(log, path);
      EXPECT_TRUE(store.save("coins", 2));
    }
    EXPECT_TRUE(lines.lines().empty()) << "with room again the store is simply created";
    sf::SaveStore store(log, path);
    EXPECT_EQ(store.load("coins", 0), 2);
  }
}

}  // namespace
