#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "RunGame.h"
#include "engine/core/Log.h"
#include "platform/SaveStore.h"

namespace {

using e2e::dumped;
using e2e::TempDir;
using Clock = std::chrono::steady_clock;

int number(const std::optional<std::string>& v) { return v ? std::stoi(*v) : -999999; }

struct Stopped {
  int exitCode = -1;
  std::string out;
};

// Starts a long headless autoplay run, waits until its main scene is up plus `playFor`, sends
// SIGTERM and waits for the process to end (each wait bounded by a generous budget).
Stopped runAndTerminate(const TempDir& dir, std::chrono::milliseconds playFor) {
  const std::string logPath = dir / "run.log";
  const std::string save = dir / "save.db";
  const std::string dump = dir / "out.json";
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int fd = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(fd, 1);
    ::dup2(fd, 2);
    ::execl(SPLATFALL_BINARY, SPLATFALL_BINARY, "--headless", "--autoplay", "--skill", "novice", "--seed", "4",
            "--seconds", "1000000", "--save", save.c_str(), "--dump-state", dump.c_str(), nullptr);
    ::_exit(127);
  }
  Stopped result;
  const auto budget = Clock::now() + std::chrono::seconds(60);
  while (e2e::readFile(logPath).find("loaded scene main_scene") == std::string::npos && Clock::now() < budget) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::this_thread::sleep_for(playFor);
  ::kill(pid, SIGTERM);
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (Clock::now() > budget) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = e2e::readFile(logPath);
  return result;
}

// A high score reached inside a level waits for the level end; SIGTERM stops the run cleanly
// and the quit path stores it, with the balance.
TEST(Lifecycle, SigtermToAHeadlessRunKeepsTheCoinsAndHighScoreItReached) {
  bool checked = false;
  // Later and later stops, until one lands where the run had earned something unsaved.
  for (int ms : {0, 10, 20, 40, 70, 110, 160}) {
    SCOPED_TRACE("stopped " + std::to_string(ms) + " ms into play");
    TempDir dir;
    const Stopped r = runAndTerminate(dir, std::chrono::milliseconds(ms));
    ASSERT_EQ(r.exitCode, 0) << r.out;
    ASSERT_NE(r.out.find("stopped by SIGTERM"), std::string::npos) << r.out;
    const std::string json = e2e::readFile(dir.path / "out.json");
    const int coins = number(dumped(json, "shared", "coincollection.coinspr"));
    const int high = number(dumped(json, "shared", "xpindicator.highscore"));
    sf::Log log;
    log.setEcho(false);
    sf::SaveStore store(log, dir / "save.db");
    EXPECT_EQ(store.load("coins", 0), coins) << json;
    EXPECT_EQ(store.load("highscore", 0), high) << json;
    const auto stop = r.out.find("stopped by SIGTERM");
    if (high > 0 && r.out.find("coin is save", stop) != std::string::npos) {
      checked = true;  // the quit path wrote them
      break;
    }
  }
  EXPECT_TRUE(checked) << "no stop found anything unsaved to keep";
}

}  // namespace
