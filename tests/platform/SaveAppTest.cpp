/*
 * Runs the game as separate processes to check that only one copy at a time uses a save file. In
 * the first test this process holds the lock and the game has to refuse, leaving all files as they
 * were. In the second a running copy is killed and the next one has to start normally. Exit codes,
 * printed text and the files themselves are the evidence.
 */
#include <signal.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "e2e/RunGame.h"
#include "engine/core/Log.h"
#include "platform/common/SaveLock.h"
#include "platform/common/SaveStore.h"

namespace {

namespace fs = savetest::fs;
using savetest::TempDir;

// A sorted set, so two listings compare equal whatever order the directory is read in.
std::set<std::string> names(const fs::path& dir) {
  std::set<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
  return out;
}

TEST(SaveApp, ASecondCopyOnTheSameSaveSaysSoAndExitsWithCodeThreeTouchingNothing) {
  TempDir dir;
  const fs::path data = dir.path() / "data";
  const std::string path = (data / "save.db").string();
  {
    sf::Log log;
    log.setEcho(false);
    // Closed at the end of this scope, so the file is at rest before its bytes are read for
    // comparison.
    sf::SaveStore store(log, path);
    ASSERT_TRUE(store.save("coins", 7));
  }
  const std::string before = savetest::readAll(path);
  {
    sf::SaveLock first(path);  // this test is the first copy
    ASSERT_EQ(first.state(), sf::SaveLock::State::Held);
    // Listed once the lock is held, so a file that taking the lock may add does not count as a
    // change made by the second copy.
    const auto filesBefore = names(data);
    // Its outputs too: the refused copy neither truncates nor creates them.
    const std::string stats = dir.file("stats.jsonl");
    // An existing file with content would show a truncation; the replay and the state dump do not
    // exist yet and would show a creation.
    savetest::writeAll(stats, "{\"event\": \"won\"}\n");
    const e2e::RunResult second = e2e::runGame("--headless --seconds 1 --save " + path + " --stats " + stats +
                                               " --record " + dir.file("new.replay") + " --dump-state " +
                                               dir.file("new.json"));
    EXPECT_EQ(second.exitCode, 3) << second.out;
    // Compares the whole output, so the refusal has to be the only thing printed.
    EXPECT_EQ(second.out, "splatfall: the save file " + path + " is in use by another copy of the game\n");
    EXPECT_TRUE(savetest::readAll(path) == before);
    EXPECT_EQ(names(data), filesBefore) << "no WAL, no set-aside file";
    EXPECT_EQ(savetest::readAll(stats), "{\"event\": \"won\"}\n");
    EXPECT_FALSE(fs::exists(dir.file("new.replay")));
    EXPECT_FALSE(fs::exists(dir.file("new.json")));
  }
  // The lock ended with the scope above, so the same command now has to run through.
  const e2e::RunResult alone = e2e::runGame("--headless --seconds 1 --save " + path);
  EXPECT_EQ(alone.exitCode, 0) << alone.out;
  sf::Log log;
  log.setEcho(false);
  sf::SaveStore store(log, path);
  EXPECT_EQ(store.load("coins", 0), 7);
}

TEST(SaveApp, AKilledCopyLeavesNoLockBehind) {
  TempDir dir;
  const std::string path = dir.file("save.db");
  // Asks for a run so long that the copy is still going when it is killed.
  const std::vector<std::string> args{"--headless", "--seconds", "100000", "--save", path};
  e2e::Child first = e2e::spawnGame(args);
  ASSERT_GT(first.pid, 0);
  // The store is opened after the lock is taken: once the file is there, the lock is held.
  for (int i = 0; i < 2000 && !fs::exists(path); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // The wait gives up after 2000 pauses of 5 ms, about ten seconds, and then this check fails.
  ASSERT_TRUE(fs::exists(path));

  const e2e::RunResult second = e2e::runGame("--headless --seconds 1 --save " + path);
  EXPECT_EQ(second.exitCode, 3) << second.out;
  // SIGKILL cannot be caught, so the first copy gets no chance to release the lock itself.
  kill(first.pid, SIGKILL);
  std::string firstOut;
  // A negative result is the signal that ended the child, so this also proves that the copy was
  // still running until the kill.
  ASSERT_EQ(e2e::finish(first, firstOut), -SIGKILL) << "the first copy ended on its own: " << firstOut;

  const e2e::RunResult third = e2e::runGame("--headless --seconds 1 --save " + path);
  EXPECT_EQ(third.exitCode, 0) << third.out;
  EXPECT_EQ(third.out.find("in use"), std::string::npos) << third.out;
  EXPECT_EQ(third.out.find("damaged"), std::string::npos) << third.out;
}

}  // namespace
