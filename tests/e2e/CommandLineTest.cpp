#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/Options.h"
#include "app/Run.h"
#include "engine/core/Engine.h"

namespace {

struct RunResult {
  int exitCode;
  std::string out;  // stdout and stderr together
};

RunResult runGame(const std::string& args) {
  const auto log = std::filesystem::temp_directory_path() / ("splatfall-e2e-" + std::to_string(::getpid()) + ".log");
  const std::string cmd = std::string(SPLATFALL_BINARY) + " " + args + " >" + log.string() + " 2>&1";
  const int status = std::system(cmd.c_str());
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  std::filesystem::remove(log);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

TEST(CommandLine, HeadlessRunMovesFromTheLoadingSceneToMainScene) {
  const RunResult r = runGame("--headless --seconds 5 --seed 3 --save :memory:");
  EXPECT_EQ(r.exitCode, 0) << r.out;
  const auto loading = r.out.find("loaded scene loading");
  const auto main = r.out.find("loaded scene main_scene");
  ASSERT_NE(loading, std::string::npos) << r.out;
  ASSERT_NE(main, std::string::npos) << r.out;
  EXPECT_LT(loading, main);
}

TEST(CommandLine, FramesOptionRunsShortOfTheTwoSecondWait) {
  const RunResult r = runGame("--headless --frames 60 --dt 0.016666667 --save :memory:");
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(r.out.find("main_scene"), std::string::npos) << "one second is too short for the loading screen";
}

TEST(CommandLine, BadOptionsGetOneLineAndExitCodeTwo) {
  struct Case {
    const char* args;
    const char* mentions;
  };
  const Case cases[] = {
      {"--bogus", "--bogus"},
      {"--headless --seconds", "--seconds"},
      {"--headless --seconds -1", "--seconds"},
      {"--headless --frames 1.5", "--frames"},
      {"--headless --dt 0", "--dt"},
      {"--headless --dt abc", "--dt"},
      {"--headless --seed x", "--seed"},
      {"--headless --seconds 1 --frames 2", "exclude"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const RunResult r = runGame(c.args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.out.find(c.mentions), std::string::npos) << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
  }
}

TEST(CommandLine, ParsesEveryOption) {
  const auto r = app::parseOptions({"--headless", "--frames", "12", "--dt", "0.02", "--seed", "99",
                                    "--save", "/tmp/x.db"});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.frames, 12);
  EXPECT_EQ(r.options.dt, 0.02f);
  EXPECT_EQ(r.options.seed, 99u);
  EXPECT_TRUE(r.options.seedGiven);
  EXPECT_EQ(r.options.savePath, "/tmp/x.db");
}

TEST(CommandLine, HeadlessSecondsRunTheFramesTheyAddUpTo) {
  struct Case {
    const char* name;
    float seconds;
    float dt;
    std::uint64_t frames;
  };
  const Case cases[] = {
      {"ten seconds", 10.0f, 1.0f / 60.0f, 600},
      {"ten minutes", 600.0f, 1.0f / 60.0f, 36000},
      {"an hour", 3600.0f, 1.0f / 60.0f, 216000},
      {"not a multiple of the frame time", 1.0f, 0.3f, 3},
      {"nothing", 0.0f, 0.02f, 0},
  };
  for (const Case& c : cases) {
    sf::Engine engine;
    app::Options options;
    options.headless = true;
    options.seconds = c.seconds;
    options.dt = c.dt;
    EXPECT_EQ(app::runHeadless(engine, options), 0) << c.name;
    EXPECT_EQ(engine.time().frame(), c.frames) << c.name;
  }
}

}  // namespace
