#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "RunGame.h"
#include "engine/core/Log.h"
#include "platform/common/SaveStore.h"

namespace {

using e2e::dumped;
using e2e::TempDir;
using Clock = std::chrono::steady_clock;

int number(const std::optional<std::string>& v) { return v ? std::stoi(*v) : -999999; }

struct Stopped {
  int exitCode = -1;
  std::string out;
};

// Starts a long headless autoplay run, waits until its main scene is up plus `playFor` (reading
// its output all the while), sends SIGTERM and waits for the process to end.
Stopped runAndTerminate(const TempDir& dir, std::chrono::milliseconds playFor) {
  const std::vector<std::string> args{
      "--headless", "--autoplay", "--skill", "novice",        "--seed",       "4",
      "--seconds",  "1000000",    "--save",  dir / "save.db", "--dump-state", dir / "out.json"};
  e2e::Child child = e2e::spawnGame(args);
  Stopped result;
  const auto budget = Clock::now() + std::chrono::seconds(60);
  while (result.out.find("loaded scene main_scene") == std::string::npos && Clock::now() < budget) {
    if (!e2e::readSome(child, result.out, 5)) break;
  }
  for (const auto until = Clock::now() + playFor; Clock::now() < until;) {
    if (!e2e::readSome(child, result.out, 1)) break;
  }
  ::kill(child.pid, SIGTERM);
  result.exitCode = e2e::finish(child, result.out);
  return result;
}

// A high score reached inside a level waits for the level end; SIGTERM stops the run cleanly
// and the quit path stores it, with the balance.
TEST(Lifecycle, SigtermToAHeadlessRunKeepsTheCoinsAndHighScoreItReached) {
  bool checked = false;
  // Later and later stops, until one lands where the run had earned something unsaved.
  for (int ms : {0, 10, 20, 40, 70, 110, 160, 250, 400, 650, 1000, 1600}) {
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

namespace {

// A stop that comes while the run is still being set up (here: its replay still on its way
// through a pipe) ends it through the quit path like one in play, not on the spot.
TEST(Lifecycle, AStopSignalDuringTheSetUpEndsTheRunThroughItsQuitPath) {
  ::signal(SIGPIPE, SIG_IGN);  // a game that died at the signal fails the test, not ends it
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    TempDir dir;
    const std::string pipe = dir / "replay";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    e2e::Child child = e2e::spawnGame(
        {"--headless", "--replay", pipe, "--save", dir / "save.db", "--dump-state", dir / "out.json"});
    // Returns once the game opened the pipe: it is inside its set-up.
    const int fd = ::open(pipe.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ::kill(child.pid, signal);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const std::string replay = "splatfall-replay 1\nseed 3\n36000 end\n";
    EXPECT_EQ(::write(fd, replay.data(), replay.size()), static_cast<ssize_t>(replay.size())) << "the game reads on";
    ::close(fd);
    std::string out;
    EXPECT_EQ(e2e::finish(child, out), 0) << out;
    EXPECT_NE(out.find(signal == SIGINT ? "stopped by SIGINT" : "stopped by SIGTERM"), std::string::npos) << out;
    EXPECT_EQ(dumped(e2e::readFile(dir.path / "out.json"), "frames"), "0") << "the dump was written, at once";
  }
}

}  // namespace
