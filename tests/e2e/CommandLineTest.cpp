#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "RunGame.h"
#include "app/Headless.h"
#include "app/Options.h"
#include "engine/core/Engine.h"
#include "harness/Autoplay.h"

namespace {

using e2e::runGame;
using e2e::RunResult;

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
      {"--headless --autoplay --skill pro", "--skill"},
      {"--headless --autoplay --miss-rate 1.5", "--miss-rate"},
      {"--headless --autoplay --bomb-chance -0.1", "--bomb-chance"},
      {"--headless --autoplay --reaction 9", "--reaction"},
      {"--headless --autoplay --levels 0", "--levels"},
      {"--headless --autoplay --losses x", "--losses"},
      {"--headless --levels 2", "need --autoplay"},
      {"--headless --skill expert", "need --autoplay"},
      {"--headless --record", "--record"},
      {"--headless --dump-state", "--dump-state"},
      {"--headless --autoplay --replay r.txt", "drop --autoplay"},
      {"--headless --record r.txt --replay r.txt", "overwrite"},
      {"--headless --stats", "--stats"},
      {"--headless --stats r.txt --replay r.txt", "overwrite"},
      {"--headless --seconds 1 --stats /nonexistent-splatfall-dir/s.jsonl", "s.jsonl: cannot be written"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const RunResult r = runGame(c.args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.out.find(c.mentions), std::string::npos) << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
  }
}

TEST(CommandLine, AnOutputThatCannotBeWrittenWholeFailsTheRunInOneLine) {
  struct Case {
    std::vector<std::string> output;
    int exitCode;
    const char* says;
  };
  const Case cases[] = {
      {{"--record", "/dev/full"}, 2, "splatfall: /dev/full: cannot be written\n"},
      {{"--stats", "/dev/full"}, 1, "splatfall: /dev/full: could not be written completely\n"},
      {{"--dump-state", "/dev/full"}, 1, "splatfall: cannot write '/dev/full'\n"},
  };
  const e2e::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output[0]);
    std::vector<std::string> args{"--headless", "--autoplay", "--seconds", "5", "--save", ":memory:"};
    args.insert(args.end(), c.output.begin(), c.output.end());
    const e2e::SplitResult r = e2e::runGameSplit(args, dir.path);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    EXPECT_TRUE(r.err.ends_with(c.says)) << r.err;
    EXPECT_EQ(e2e::count(r.err, "splatfall:"), 1) << r.err;
  }
}

TEST(CommandLine, ParsesEveryOption) {
  const auto r = app::parseOptions(
      {"--headless", "--frames", "12", "--dt", "0.02", "--seed", "99", "--save", "/tmp/x.db"});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.frames, 12);
  EXPECT_EQ(r.options.dt, 0.02f);
  EXPECT_EQ(r.options.seed, 99u);
  EXPECT_TRUE(r.options.seedGiven);
  EXPECT_EQ(r.options.savePath, "/tmp/x.db");
}

TEST(CommandLine, ParsesTheAutoplayAndReplayOptions) {
  const auto r = app::parseOptions({"--headless", "--autoplay", "--skill", "novice", "--bomb-chance", "0.5", "--levels",
                                    "3", "--record", "r.txt", "--dump-state", "d.json"});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_TRUE(r.options.autoplay);
  EXPECT_EQ(r.options.levels, 3);
  EXPECT_EQ(r.options.record, "r.txt");
  EXPECT_EQ(r.options.dumpState, "d.json");
  EXPECT_FALSE(r.options.stats);
  EXPECT_EQ(app::parseOptions({"--headless", "--stats", "s.jsonl"}).options.stats, "s.jsonl");
  const app::Skill novice = *app::Skill::named("novice");
  const app::Skill skill = app::skillOf(r.options);
  EXPECT_EQ(skill.bombChance, 0.5f) << "a knob overrides the preset";
  EXPECT_EQ(skill.reaction, novice.reaction);
  EXPECT_EQ(skill.missRate, novice.missRate);
}

// Needs a GL ES context (a display, or SDL_VIDEODRIVER=offscreen as CI runs it).
TEST(CommandLine, AWindowedRunLogsWhenItsFirstFrameIsDrawnOnce) {
  const RunResult r = runGame("--autoplay --frames 30 --dt 0.016666668 --seed 1 --save :memory:");
  if (r.exitCode == 1 && r.out.find("cannot open a window") != std::string::npos) GTEST_SKIP() << r.out;
  EXPECT_EQ(r.exitCode, 0) << r.out;
  const auto at = r.out.find("first frame drawn after ");
  ASSERT_NE(at, std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("first frame drawn", at + 1), std::string::npos) << "once";
  const std::string rest = r.out.substr(at + 24);
  EXPECT_GE(std::stoi(rest), 0);
  EXPECT_EQ(rest.substr(rest.find(' '), 4), " ms\n");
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
