/*
 * Puts FIFOs and symbolic links where a save store or its lock expects its own files, then checks
 * how a start reacts. Each table row gets a fresh folder, is planted in the parent and started in
 * a child, whose one-line report is compared with the expected text. The parent also compares the
 * neighbouring "outside" folder before and after, to show that no link was followed for writing. A
 * second test covers copy folders in the system's temporary directory, where the process id in the
 * name decides which one goes.
 */
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "FaultVfs.h"
#include "SaveTestSupport.h"
#include "engine/core/Log.h"
#include "platform/common/SaveLock.h"
#include "platform/common/SaveStore.h"

namespace {

namespace fs = savetest::fs;
using savetest::TempDir;

// A sound store with "coins" = 7 at `path`.
void makeStore(const std::string& path) {
  // The store is closed when this returns, so callers can plant files beside it. A failed
  // assertion here leaves only this helper; the caller carries on.
  sf::Log log;
  log.setEcho(false);
  sf::SaveStore store(log, path);
  ASSERT_TRUE(store.save("coins", 7));
}

// What a start on the folder reported: the store's view and its lines, or the lock's state.
std::string startIn(const std::string& path, bool lockOnly, bool failAWrite) {
  // Returns before a store is built, so only the lock touches the folder. "taken" covers every
  // state except Unavailable, InUse included.
  if (lockOnly) {
    const sf::SaveLock lock(path);
    return "lock " + std::string(lock.state() == sf::SaveLock::State::Unavailable ? "unavailable" : "taken");
  }
  sf::Log log;
  log.setEcho(false);
  sf::LogCapture lines(log);
  sf::SaveStore store(log, path);
  if (failAWrite) {
    // The fault lasts for this one save and is gone before the load below. The save's result is
    // dropped because the report shows the outcome: the row using it expects coins=3 and no log
    // line.
    const savetest::ArmedFault fault(savetest::FaultOp::Write, 1, SQLITE_IOERR_WRITE);
    (void)store.save("coins", 3);
  }
  // Both counts are needed: refused=1 with lines=1 means the refusal was the only thing logged.
  return "readable=" + std::to_string(store.readable()) + " coins=" + std::to_string(store.load("coins", 0)) +
         " refused=" + std::to_string(lines.countContaining(" is not a regular file; the store is not used")) +
         " lines=" + std::to_string(lines.lines().size());
}

TEST(SaveHostilePath, APlantedFileOrLinkIsRefusedWithOneLineAndNothingOutsideIsTouched) {
  struct Case {
    const char* name;
    std::function<void(const TempDir&)> plant;
    bool lockOnly;
    bool failAWrite;
    const char* report;
  };
  // Opening a FIFO for reading normally blocks until a writer appears, so code that opens one
  // without checking would hang rather than fail.
  auto fifo = [](const std::string& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); };
  const Case cases[] = {
      {"a FIFO as the store", [&](const TempDir& d) { fifo(d.file("save.db")); }, false, false,
       "readable=0 coins=0 refused=1 lines=1"},
      {"a FIFO as its log",
       [&](const TempDir& d) {
         // mkfifo fails if the name exists, so this relies on the closed store having left no -wal
         // file behind.
         makeStore(d.file("save.db"));
         fifo(d.file("save.db-wal"));
       },
       false, false, "readable=0 coins=0 refused=1 lines=1"},
      {"a FIFO as its index",
       [&](const TempDir& d) {
         makeStore(d.file("save.db"));
         fifo(d.file("save.db-shm"));
       },
       false, false, "readable=0 coins=0 refused=1 lines=1"},
      {"a FIFO as its journal",
       [&](const TempDir& d) {
         makeStore(d.file("save.db"));
         fifo(d.file("save.db-journal"));
       },
       false, false, "readable=0 coins=0 refused=1 lines=1"},
      {"a link as the store",
       [](const TempDir& d) {
         // Works only because the loop creates "outside" before it calls `plant`.
         makeStore(d.file("outside/real.db"));
         fs::create_symlink(d.file("outside/real.db"), d.file("save.db"));
       },
       false, false, "readable=0 coins=0 refused=1 lines=1"},
      {"a link as the lock file",
       [](const TempDir& d) { fs::create_symlink(d.file("outside/target"), d.file("save.db.lock")); }, true, false,
       "lock unavailable"},
      {"a FIFO as the lock file", [&](const TempDir& d) { fifo(d.file("save.db.lock")); }, true, false,
       "lock unavailable"},
      {"a link named like the free-space probe",
       [](const TempDir& d) {
         savetest::writeAll(d.file("outside/victim"), "precious");
         fs::create_symlink(d.file("outside/victim"), d.file("save.db.room"));
       },
       false, true, "readable=1 coins=3 refused=0 lines=0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    fs::create_directory(dir.path() / "outside");
    c.plant(dir);
    // Taken after planting, so the planted files are part of the baseline and any difference comes
    // from the child.
    const auto outsideBefore = savetest::countFiles(dir.path() / "outside", "");
    const std::string victimBefore = savetest::readAll(dir.file("outside/victim"));
    // Set before the fork, since the child works on a copy of this process's memory. It is cleared
    // after the child ends because the object is shared by later rows and tests.
    savetest::FaultVfs::get().watch(dir.file("save.db"));
    const auto child = savetest::runInChild([&](int fd) {
      alarm(10);  // a start that hangs fails the row instead of the whole run
      savetest::writeText(fd, startIn(dir.file("save.db"), c.lockOnly, c.failAWrite));
      return 0;
    });
    savetest::FaultVfs::get().watch({});
    EXPECT_EQ(child.exitCode, 0);
    EXPECT_EQ(child.output, c.report);
    EXPECT_EQ(savetest::countFiles(dir.path() / "outside", ""), outsideBefore) << "nothing is made outside";
    EXPECT_EQ(savetest::readAll(dir.file("outside/victim")), victimBefore) << "nothing outside is written";
    // The planted link itself contains ".room" in its name, hence 1 in the row that fails a write
    // and 0 elsewhere.
    EXPECT_EQ(savetest::countFiles(dir.path(), ".room"), c.failAWrite ? 1 : 0)
        << "no probe is left, only the planted link";
  }
}

TEST(SaveHostilePath, APrivateCopyLeftByAKilledRunIsRemovedAtTheNextStart) {
  // Yields a process id that no longer runs. The waitpid matters: until it is reaped, an exited
  // child still occupies its id and would look alive to a check by id.
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  ASSERT_GT(gone, 0);
  waitpid(gone, nullptr, 0);
  const fs::path tmp = fs::temp_directory_path();
  const fs::path stale = tmp / ("splatfall-copy-" + std::to_string(gone) + "-left");
  const fs::path live = tmp / ("splatfall-copy-" + std::to_string(getpid()) + "-mine");
  // Both folders hold a file, so the stale one can only disappear if its contents are removed too.
  for (const fs::path& d : {stale, live}) {
    fs::create_directory(d);
    savetest::writeAll(d / "save.db", "copy");
  }
  TempDir dir;
  {
    sf::Log log;
    log.setEcho(false);
    // Building the store is the whole action under test; the folders are unrelated to its path.
    const sf::SaveStore store(log, dir.file("save.db"));
  }
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(live / "save.db")) << "a running copy's folder stays";
  fs::remove_all(live);
  // These folders lie outside the TempDir and need their own removal. remove_all accepts a missing
  // path, so this matters only when the expectation above failed.
  fs::remove_all(stale);
}

}  // namespace
