/*
 * Runs the real game binary as separate processes on one save file, to check that the save lock
 * keeps a second copy out and dies with its holder. In the first test the test process itself
 * holds the lock; in the second a forked game holds it until it is killed. Both finish with a run
 * that must get the save and exit with 0.
 */
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "engine/core/Log.h"
#include "platform/SaveLock.h"
#include "platform/SaveStore.h"

namespace {

namespace fs = savetest::fs;
using savetest::TempDir;

struct GameRun {
  int exitCode;
  std::string out;  // stdout and stderr
};

// Blocks until the game ends, with both output streams sent to one log file that is read back and
// then removed. The arguments pass through the shell, so a space in them separates words. The exit
// code is -1 when the command did not exit normally.
GameRun runGame(const std::string& args, const TempDir& dir) {
  const std::string log = dir.file("run.log");
  const std::string cmd = std::string(SPLATFALL_BINARY) + " " + args + " >" + log + " 2>&1";
  const int status = std::system(cmd.c_str());
  GameRun r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, savetest::readAll(log)};
  fs::remove(log);
  return r;
}

std::set<std::string> names(const fs::path& dir) {
  std::set<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
  return out;
}

TEST(SaveApp, ASecondCopyOnTheSameSaveSaysSoAndExitsWithCodeThreeTouchingNothing) {
  TempDir dir;
  // The save gets a folder of its own, so run.log, written one level up, does not show in the file
  // lists compared below.
  const fs::path data = dir.path() / "data";
  const std::string path = (data / "save.db").string();
  {
    sf::Log log;
    log.setEcho(false);
    sf::SaveStore store(log, path);
    ASSERT_TRUE(store.save("coins", 7));
  }
  const std::string before = savetest::readAll(path);
  {
    sf::SaveLock first(path);  // this test is the first copy
    ASSERT_EQ(first.state(), sf::SaveLock::State::Held);
    // Listed after the lock is taken, so a file that locking itself may add is not blamed on the
    // second copy.
    const auto filesBefore = names(data);
    const GameRun second = runGame("--headless --seconds 1 --save " + path, dir);
    EXPECT_EQ(second.exitCode, 3) << second.out;
    EXPECT_EQ(second.out, "splatfall: the save file " + path + " is in use by another copy of the game\n");
    EXPECT_TRUE(savetest::readAll(path) == before);
    EXPECT_EQ(names(data), filesBefore) << "no WAL, no set-aside file";
  }
  const GameRun alone = runGame("--headless --seconds 1 --save " + path, dir);
  EXPECT_EQ(alone.exitCode, 0) << alone.out;
  sf::Log log;
  log.setEcho(false);
  sf::SaveStore store(log, path);
  EXPECT_EQ(store.load("coins", 0), 7);
}

TEST(SaveApp, AKilledCopyLeavesNoLockBehind) {
  TempDir dir;
  const std::string path = dir.file("save.db");
  const pid_t first = fork();
  ASSERT_GE(first, 0);
  // The child leaves through _exit or becomes the game, so it never runs the destructor that would
  // delete the shared folder. Code 126 means the redirection failed, 127 that the game could not
  // be started.
  if (first == 0) {
    const std::string log = dir.file("first.log");
    if (!freopen(log.c_str(), "w", stdout) || !freopen(log.c_str(), "a", stderr)) _exit(126);
    // No shell sits in between, so the forked pid is the game itself and SIGKILL hits the lock's
    // holder.
    execl(SPLATFALL_BINARY, SPLATFALL_BINARY, "--headless", "--seconds", "100000", "--save", path.c_str(), nullptr);
    _exit(127);
  }
  // The store is opened after the lock is taken: once the file is there, the lock is held.
  for (int i = 0; i < 2000 && !fs::exists(path); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_TRUE(fs::exists(path));

  const GameRun second = runGame("--headless --seconds 1 --save " + path, dir);
  EXPECT_EQ(second.exitCode, 3) << second.out;
  kill(first, SIGKILL);
  int status = 0;
  // Waiting here makes sure the killed process is gone, and its lock with it, before the third run
  // starts.
  waitpid(first, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the first copy ended on its own: " << savetest::readAll(dir.file("first.log"));

  const GameRun third = runGame("--headless --seconds 1 --save " + path, dir);
  EXPECT_EQ(third.exitCode, 0) << third.out;
  EXPECT_EQ(third.out.find("in use"), std::string::npos) << third.out;
  EXPECT_EQ(third.out.find("damaged"), std::string::npos) << third.out;
}

}  // namespace
