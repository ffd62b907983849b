/*
 * Has several writers use one save file at the same time. In the first test two child processes
 * race to create the store; in the others savetest::OutsideWriter holds the file while a store
 * tries to write. A save that can't go out is kept in the session, where load already sees it, and
 * is written along with the next save that succeeds. To tell the two apart, the tests compare what
 * the store returns with what a direct query finds in the file.
 */
#include <signal.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "engine/core/Log.h"
#include "platform/common/SaveStore.h"

namespace {

namespace fs = savetest::fs;
using savetest::TempDir;

// Two copies started by one double click: both wait for the same moment, open the same new
// store and save a record of their own.
TEST(SaveSharing, TwoCopiesCreatingTheStoreAtOnceBothKeepTheirSaves) {
  // Odd rounds start from a zero-byte file and even ones from no file, so both ways into the
  // creation are raced.
  const int rounds = savetest::rounds(16);
  for (int round = 0; round < rounds; ++round) {
    const bool leftEmptyFile = round % 2 == 1;  // a file another copy has only just made
    SCOPED_TRACE("round " + std::to_string(round) + (leftEmptyFile ? ", zero-byte file" : ", no file"));
    TempDir dir;
    const std::string path = dir.file("save.db");
    if (leftEmptyFile) savetest::writeAll(path, "");
    // go is the starting gate: nothing is ever written to it, and closing it releases both
    // children. out carries their reports back.
    int go[2];
    int out[2];
    ASSERT_EQ(pipe(go), 0);
    ASSERT_EQ(pipe(out), 0);
    pid_t pids[2];
    for (int copy = 0; copy < 2; ++copy) {
      pids[copy] = fork();
      ASSERT_GE(pids[copy], 0);
      if (pids[copy] == 0) {
        // Each child has to drop its copy of the write end, or the read below would never see the
        // end of the pipe.
        close(go[1]);
        close(out[0]);
        char c = 0;
        if (read(go[0], &c, 1) < 0) _exit(2);  // returns when the parent closes its end
        sf::Log log;
        log.setEcho(false);
        sf::LogCapture lines(log);
        sf::SaveStore store(log, path);
        const bool saved = static_cast<bool>(store.save(copy == 0 ? "left" : "right", copy + 1));
        const std::string report = std::string(copy == 0 ? "left" : "right") + (saved ? " saved" : " failed") +
                                   " lines=" + std::to_string(lines.lines().size()) + "\n";
        savetest::writeText(out[1], report);
        // Ends without closing the store, so the parent later opens a file whose writers never
        // shut down cleanly.
        _exit(0);
      }
    }
    close(go[0]);
    // The read loop below ends only when no write end is open, and the parent's own copy counts.
    close(out[1]);
    // The last write end of the gate: from here on both children run.
    close(go[1]);
    std::string reports;
    char buf[256];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) reports.append(buf, static_cast<std::size_t>(n));
    close(out[0]);
    for (pid_t pid : pids) waitpid(pid, nullptr, 0);

    // Searched for rather than compared as a whole, because either child may report first.
    EXPECT_NE(reports.find("left saved lines=0\n"), std::string::npos) << reports;
    EXPECT_NE(reports.find("right saved lines=0\n"), std::string::npos) << reports;
    EXPECT_EQ(savetest::countFiles(dir.path(), "damaged"), 0);
    sf::Log log;
    log.setEcho(false);
    sf::LogCapture lines(log);
    sf::SaveStore store(log, path);
    EXPECT_EQ(store.load("left", 0), 1) << "a save reported as stored is there on the next open";
    EXPECT_EQ(store.load("right", 0), 2);
    EXPECT_TRUE(lines.lines().empty());
  }
}

TEST(SaveSharing, ASaveAgainstAnotherWriterFailsSoonWithOneLineAndGoesOutWithTheNextOne) {
  TempDir dir;
  const std::string path = dir.file("save.db");
  sf::Log log;
  log.setEcho(false);
  sf::SaveStore store(log, path);
  ASSERT_TRUE(store.save("coins", 1));

  savetest::OutsideWriter other(path);
  ASSERT_TRUE(other.holds());
  struct Write {
    const char* name;
    std::function<sf::SaveResult()> run;
    std::size_t lines;  // the first failure says why; the next ones are kept without a line
    std::int32_t coins;
    bool level;
  };
  // Both writes use the same store and build on each other, so their order matters. The first logs
  // the reason and leaves coins=2 pending; the batch then adds to that without another line.
  const Write writes[] = {
      {"one record", [&] { return store.save("coins", 2); }, 1, 2, false},
      {"a batch",
       [&] {
         return store.transaction([](sf::SaveBatch& b) {
           b.save("coins", 3);
           b.save("level", 4);
         });
       },
       0, 3, true},
  };
  for (const Write& w : writes) {
    SCOPED_TRACE(w.name);
    sf::LogCapture lines(log);
    const auto start = std::chrono::steady_clock::now();
    const sf::SaveResult result = w.run();
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(result);
    EXPECT_LT(waited, std::chrono::seconds(2)) << "the frame is not held for long";
    ASSERT_EQ(lines.lines().size(), w.lines);
    if (w.lines == 1) {
      EXPECT_TRUE(lines.lines()[0].starts_with(result.error + "; progress is not being stored")) << lines.lines()[0];
    }
    EXPECT_EQ(store.load("coins", 0), w.coins) << "the session keeps what it could not store";
    EXPECT_EQ(store.exists("level"), w.level);
    // Asked of the file itself, where nothing but the save made before the lock has arrived.
    EXPECT_EQ(savetest::querySingle(path, "SELECT group_concat(key || '=' || n0) FROM records"), "coins=1");
  }
  ASSERT_TRUE(other.release());
  sf::LogCapture lines(log);
  EXPECT_TRUE(store.save("coins", 5)) << "the next save once the other writer is done";
  EXPECT_EQ(lines.lines(), std::vector<std::string>{"save store: progress is stored in " + path + " again"});
  // Pending coins=3 is replaced by the new 5, while level=4 comes from the batch that failed
  // earlier.
  EXPECT_EQ(savetest::querySingle(path, "SELECT group_concat(key || '=' || n0) FROM records"), "coins=5,level=4")
      << "what the session kept went out with it";
}

// A level end writes several records in one frame: only the first waits for the other writer.
TEST(SaveSharing, AfterABusyFailureTheWritesThatFollowAtOnceJoinThePendingOnesWithoutWaiting) {
  TempDir dir;
  const std::string path = dir.file("save.db");
  sf::Log log;
  log.setEcho(false);
  sf::SaveStore store(log, path);
  savetest::OutsideWriter other(path);
  ASSERT_TRUE(other.holds());
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(store.save("r" + std::to_string(i), i));
  // One wait is 30 ms; ten would be 0.3 s.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150));
  ASSERT_TRUE(other.release());
  // Read before any save has succeeded, so the 9 can only come from the pending records.
  EXPECT_EQ(store.load("r9", 0), 9);
  EXPECT_TRUE(store.save("level", 2)) << "a write that does not wait still finds the store free";
  // The ten pending records r0 to r9 and level make 11.
  EXPECT_EQ(savetest::querySingle(path, "SELECT count(*) FROM records"), "11");
}

TEST(SaveSharing, AWriterBusyAtTheStartLeavesTheStoreWritableOnceItIsDone) {
  TempDir dir;
  const std::string path = dir.file("save.db");
  {
    sf::Log log;
    log.setEcho(false);
    sf::SaveStore store(log, path);
    ASSERT_TRUE(store.save("coins", 1));
  }
  savetest::OutsideWriter other(path);
  ASSERT_TRUE(other.holds());
  sf::Log log;
  log.setEcho(false);
  sf::LogCapture lines(log);
  // Opened while the lock is held, unlike in the tests above, where the store was open before the
  // other writer came.
  sf::SaveStore store(log, path);
  ASSERT_TRUE(store.readable());
  ASSERT_EQ(lines.lines().size(), 1u);
  EXPECT_NE(lines.lines()[0].find("(database is locked); reading it, trying to write it again at each save"),
            std::string::npos)
      << lines.lines()[0];
  EXPECT_FALSE(store.save("coins", 2)) << "the other writer still holds it";
  EXPECT_EQ(store.load("coins", 0), 2);
  ASSERT_TRUE(other.release());
  // Saving another key is enough to carry the pending coins=2 into the file.
  EXPECT_TRUE(store.save("level", 3));
  EXPECT_EQ(savetest::querySingle(path, "SELECT group_concat(key || '=' || n0) FROM records"), "coins=2,level=3");
}

}  // namespace
