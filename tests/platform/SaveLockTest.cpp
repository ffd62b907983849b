/*
 * Checks that a save's lock excludes other processes for as long as its holder lives, and is free
 * again once the holder is destroyed or killed. Contenders run in child processes that report
 * through a pipe or their exit code. The parent waits for a child's word or its end before testing
 * the lock, so the results do not depend on timing.
 */
#include <signal.h>
#include <sys/stat.h>

#include <string>

#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "platform/common/SaveLock.h"

namespace {

using savetest::TempDir;
using State = sf::SaveLock::State;

// A child that takes the lock, says so, and holds it until it is killed.
pid_t holdLockInChild(const std::string& path) {
  // The pipe makes the parent wait until the child has tried the lock. On success the caller owns
  // the child and must kill and reap it.
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    sf::SaveLock lock(path);
    savetest::writeText(fds[1], lock.state() == State::Held ? "held" : "miss");
    for (;;) pause();
  }
  // With the parent's write end closed, the read below ends at once if the child dies silently,
  // instead of blocking forever.
  close(fds[1]);
  // Both answers are four bytes long; the fifth stays zero and ends the string.
  char buf[5] = {};
  const bool held = read(fds[0], buf, 4) == 4 && std::string(buf) == "held";
  close(fds[0]);
  if (!held) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
  }
  return pid;
}

State stateInChild(const std::string& path) {
  // The state travels as the exit code. The lock is a temporary, so it is gone before the child
  // exits.
  const auto child = savetest::runInChild([&](int) { return static_cast<int>(sf::SaveLock(path).state()); });
  return static_cast<State>(child.exitCode);
}

TEST(SaveLock, ASecondProcessFindsTheSaveInUseUntilTheHolderDies) {
  TempDir dir;
  const std::string path = dir.file("data/save.db");  // the folder does not exist yet
  const pid_t holder = holdLockInChild(path);
  ASSERT_GT(holder, 0);
  EXPECT_EQ(stateInChild(path), State::InUse);
  {
    sf::SaveLock here(path);
    EXPECT_EQ(here.state(), State::InUse);
    EXPECT_EQ(here.lockPath(), path + ".lock");
  }
  kill(holder, SIGKILL);
  // SIGKILL takes effect asynchronously; only after the wait is the holder surely gone.
  waitpid(holder, nullptr, 0);

  sf::SaveLock next(path);
  EXPECT_EQ(next.state(), State::Held) << "the dead holder's lock went with it";
  EXPECT_EQ(stateInChild(path), State::InUse) << "and the next holder keeps others out";
}

TEST(SaveLock, ALockReleasedAtTheEndOfItsLifeCanBeTakenAgain) {
  TempDir dir;
  const std::string path = dir.file("save.db");
  {
    sf::SaveLock first(path);
    ASSERT_EQ(first.state(), State::Held);
  }
  EXPECT_EQ(stateInChild(path), State::Held);
  EXPECT_TRUE(savetest::fs::exists(path + ".lock")) << "nothing to clean up, the empty file stays";
}

TEST(SaveLock, AFolderWhereNoLockFileCanBeMadeIsUnavailableNotInUse) {
  TempDir dir;
  const auto folder = dir.path() / "data";
  savetest::fs::create_directory(folder);
  chmod(folder.c_str(), 0555);
  const std::string path = (folder / "save.db").string();
  const auto child = savetest::runInChild([&](int fd) {
    // Root ignores the folder's missing write permission, so the child gives it up first. Exit
    // code 2 means that failed, 1 a wrong state.
    if (!savetest::dropRoot()) return 2;
    sf::SaveLock lock(path);
    savetest::writeText(fd, lock.reason());
    return lock.state() == State::Unavailable ? 0 : 1;
  });
  EXPECT_EQ(child.exitCode, 0);
  EXPECT_FALSE(child.output.empty()) << "the reason is given";
}

}  // namespace
