/*
 * Covers the command line from three sides: the parser called directly, the headless runner called
 * in this process, and the built game started as a process and judged by exit code, output streams
 * and files. The process tests expect 2 for a request that is refused, 1 for a run that fails
 * later, and 0 for success. Tests that open a window skip themselves where none can be opened, but
 * fail on other errors. Expected texts are often matched exactly, so a change of wording in the
 * game has to be repeated here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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
  // Five seconds leave room for the loading screen, which takes two.
  const RunResult r = runGame("--headless --seconds 5 --seed 3 --save :memory:");
  EXPECT_EQ(r.exitCode, 0) << r.out;
  const auto loading = r.out.find("loaded scene loading");
  const auto main = r.out.find("loaded scene main_scene");
  ASSERT_NE(loading, std::string::npos) << r.out;
  ASSERT_NE(main, std::string::npos) << r.out;
  EXPECT_LT(loading, main);
}

TEST(CommandLine, FramesOptionRunsShortOfTheTwoSecondWait) {
  // 60 frames of 0.016666667 seconds make one second of game time, half of the loading screen's
  // wait.
  const RunResult r = runGame("--headless --frames 60 --dt 0.016666667 --save :memory:");
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(r.out.find("main_scene"), std::string::npos) << "one second is too short for the loading screen";
}

// Besides bad values, the table has options that are fine alone but not together, such as
// --seconds with --frames, or --levels without --autoplay. `args` is one command string here, so a
// value cannot be empty or contain a space.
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
    // Counts newlines over all the output, so a refused run may print nothing but its one line.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
  }
}

// /dev/full is a Linux device that can be opened but fails on writing as a full disk would. The
// recording is refused with 2, like a bad option, while the stats and the dump fail a run with 1.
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
    // Only the end is compared, because a run that got under way has already put its own lines on
    // stderr. The count below makes sure that the complaint comes once.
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
  // Exact equality is fine for this float: the text and the literal round to the same nearest
  // value.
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
  // --bomb-chance was given, so 0.5 replaces the preset's value. The two knobs that were not given
  // must still equal the novice preset.
  EXPECT_EQ(skill.bombChance, 0.5f) << "a knob overrides the preset";
  EXPECT_EQ(skill.reaction, novice.reaction);
  EXPECT_EQ(skill.missRate, novice.missRate);
}

// Needs a GL ES context (a display, or SDL_VIDEODRIVER=offscreen as CI runs it).
TEST(CommandLine, AWindowedRunLogsWhenItsFirstFrameIsDrawnOnce) {
  const RunResult r = runGame("--autoplay --frames 30 --dt 0.016666668 --seed 1 --save :memory:");
  // Skips only when the exit code and the message both point to a missing window, so another
  // failure with code 1 is still reported.
  if (r.exitCode == 1 && r.out.find("cannot open a window") != std::string::npos) GTEST_SKIP() << r.out;
  EXPECT_EQ(r.exitCode, 0) << r.out;
  const auto at = r.out.find("first frame drawn after ");
  ASSERT_NE(at, std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("first frame drawn", at + 1), std::string::npos) << "once";
  // 24 is the length of "first frame drawn after ", so `rest` begins with the number. For "85 ms"
  // stoi reads 85, and the four characters from the first space on must be " ms" and the newline.
  const std::string rest = r.out.substr(at + 24);
  EXPECT_GE(std::stoi(rest), 0);
  EXPECT_EQ(rest.substr(rest.find(' '), 4), " ms\n");
}

// Runs in this process with a new engine per row, so the frame counter starts afresh. The counts
// are exact even for an hour, which a sum of rounded frame times might miss. A part frame is
// dropped: 1.0 / 0.3 is 3.33 and gives 3. A length of 0 runs no frame at all and does not fall
// back to the default length.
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

namespace {

TEST(CommandLine, AValueAfterAnEqualsSignIsTheValueAfterASpace) {
  struct Case {
    std::vector<std::string> args;
    const char* error;  // empty: parses
  };
  // The first row shows that only the first equals sign separates: the path /tmp/a=b.db keeps its
  // own. In the second the value starts with dashes, which is accepted after an equals sign though
  // not after a space. These two rows are used again by index below the loop, so they must stay in
  // front.
  const Case cases[] = {
      {{"--seed=7", "--save=/tmp/a=b.db", "--dt=0.02"}, ""},    {{"--save=--autoplay"}, ""},
      {{"--seed="}, "--seed: not a non-negative integer: ''"},  {{"--save="}, "--save needs a path"},
      {{"--headless=yes"}, "--headless takes no value"},        {{"--seed=3", "--seed", "4"}, "--seed given twice"},
      {{"--bogus=3"}, "unknown option '--bogus' (try --help)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    const auto r = app::parseOptions(c.args);
    // The whole message is compared, with the program's name in front; a row with an empty error
    // must parse without any.
    EXPECT_EQ(r.error, *c.error ? std::string("splatfall: ") + c.error : "");
  }
  const auto r = app::parseOptions(cases[0].args);
  EXPECT_EQ(r.options.seed, 7u);
  EXPECT_EQ(r.options.savePath, "/tmp/a=b.db");
  EXPECT_EQ(r.options.dt, 0.02f);
  EXPECT_EQ(app::parseOptions(cases[1].args).options.savePath, "--autoplay");
}

// Every option --help lists is one the parser takes, and the help gives each a line of its own.
TEST(CommandLine, HelpDescribesEveryOptionTheParserTakes) {
  const std::string help = app::usage();
  std::vector<std::string> listed;
  // An option's line in the help is recognised by a newline, two spaces and two dashes. The search
  // goes on from at + 1, so that it moves past the current match.
  for (std::size_t at = help.find("\n  --"); at != std::string::npos; at = help.find("\n  --", at + 1)) {
    // at + 3 skips the newline and the two spaces, and the subtraction of the same 3 makes the
    // length end just before the next newline.
    const std::string line = help.substr(at + 3, help.find('\n', at + 1) - at - 3);
    const std::string name = line.substr(0, line.find(' '));
    const std::size_t text = line.find_first_not_of(' ', line.find(' '));
    EXPECT_NE(text, std::string::npos) << name << " has no description";
    listed.push_back(name);
    if (name == "--help" || name == "--version") continue;
    // The value 1 need not suit the option: an error such as "takes no value" is fine, and only
    // "unknown option" fails. --help and --version are passed over above.
    const auto r = app::parseOptions({name + "=1"});
    EXPECT_EQ(r.error.find("unknown option"), std::string::npos) << r.error;
  }
  // The other direction: the loop above finds options that are listed but unknown, this list finds
  // known ones missing from the help. It is kept by hand, so a new option has to be added here.
  for (const char* option :
       {"--headless", "--seconds", "--frames",     "--dt",        "--seed",        "--save",   "--screenshot",
        "--autoplay", "--skill",   "--reaction",   "--miss-rate", "--bomb-chance", "--levels", "--losses",
        "--record",   "--replay",  "--dump-state", "--stats",     "--quiet",       "--log"}) {
    EXPECT_NE(std::find(listed.begin(), listed.end(), option), listed.end()) << option << " is not in --help";
  }
  for (const char* part :
       {"exit codes:", "\n  3  ", "XDG_DATA_HOME", "SPLATFALL_AD_REWARDED_SECONDS", "keys", "F11", "Space"}) {
    EXPECT_NE(help.find(part), std::string::npos) << part;
  }
}

TEST(CommandLine, VersionAndHelpPrintOnStdoutAndExitZero) {
  const e2e::TempDir dir;
  const e2e::SplitResult version = e2e::runGameSplit({"--version"}, dir.path);
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.err, "");
  ASSERT_TRUE(version.out.starts_with("splatfall 1.0.0 (commit ")) << version.out;
  // "splatfall 1.0.0 (commit " is 24 characters long, so a version number of another length moves
  // this offset. The ASSERT above guarantees that the text is long enough for substr.
  const std::string commit = version.out.substr(24, version.out.find(')') - 24);
  // The argument is a set of characters and not a pattern: it admits a hexadecimal hash with or
  // without "-dirty", such as 1a2b3c4-dirty.
  EXPECT_TRUE(commit == "unknown" || commit.find_first_not_of("0123456789abcdef-dirty") == std::string::npos) << commit;
  EXPECT_GE(commit.size(), 7u) << commit;
  EXPECT_TRUE(version.out.ends_with(")\n")) << version.out;
  // --help wins over the option before it: the help text is printed and no run starts.
  const e2e::SplitResult help = e2e::runGameSplit({"--seed=3", "--help"}, dir.path);
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.out, app::usage());
}

// The run's own lines go to stderr, its summary to stdout; --quiet leaves both out and --log
// writes the lines to a file all the same.
TEST(CommandLine, QuietAndLogChooseWhereTheLinesGo) {
  struct Case {
    const char* name;
    std::vector<std::string> extra;
    bool linesOnStderr;
    bool summary;
    bool linesInFile;
  };
  const Case cases[] = {
      {"plain", {}, true, true, false},
      {"quiet", {"--quiet"}, false, false, false},
      {"log", {"--log", "run.log"}, true, true, true},
      {"quiet with log, equals form", {"--quiet", "--log=run.log"}, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder per row, so that a run.log from one row cannot satisfy or spoil the next. Four
    // seconds are long enough to get past the loading screen to main_scene.
    const e2e::TempDir dir;
    std::vector<std::string> args{"--headless", "--seconds", "4", "--seed", "3", "--save", ":memory:"};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const e2e::SplitResult r = e2e::runGameSplit(args, dir.path);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err.find("loaded scene main_scene") != std::string::npos, c.linesOnStderr) << r.err;
    if (!c.linesOnStderr) {
      EXPECT_EQ(r.err, "");
    }
    // stdout must begin with the summary exactly when the row expects one.
    EXPECT_EQ(r.out.starts_with("run over: 4.0 s of game time in "), c.summary) << r.out;
    const std::string log = e2e::readFile(dir.path / "run.log");
    EXPECT_EQ(log.find("loaded scene loading\n") != std::string::npos, c.linesInFile) << log;
    EXPECT_EQ(log.find("loaded scene main_scene\n") != std::string::npos, c.linesInFile) << log;
  }
  const e2e::TempDir dir;
  // --quiet hides a run's own lines but not the reason for refusing to run.
  const e2e::SplitResult bad = e2e::runGameSplit({"--headless", "--quiet", "--seed", "x"}, dir.path);
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_EQ(bad.err, "splatfall: --seed: not a non-negative integer: 'x'\n") << "errors still come";
  // The log file falls under the same rule as the other outputs and may not be one of the save's
  // companions.
  const e2e::SplitResult onSave = e2e::runGameSplit({"--headless", "--save", "s.db", "--log", "s.db-wal"}, dir.path);
  EXPECT_EQ(onSave.exitCode, 2);
  EXPECT_NE(onSave.err.find("--log would overwrite"), std::string::npos) << onSave.err;
}

// A session end the autoplay is given ends the run, however far past the 10 s default it is.
TEST(CommandLine, AGivenSessionEndIsTheEndOfAHeadlessRun) {
  // `goal` ends the session and no row gives --seconds. `says` is part of the summary; the second
  // row starts at " won" because the number of wins before two losses is left open.
  struct Case {
    std::vector<std::string> goal;
    const char* says;
  };
  const Case cases[] = {
      {{"--skill", "expert", "--levels", "2"}, "2 won, 0 lost"},
      {{"--skill", "novice", "--bomb-chance", "1", "--losses=2"}, " won, 2 lost"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    const e2e::TempDir dir;
    std::vector<std::string> args{"--headless", "--autoplay", "--seed", "5", "--save", "save.db"};
    args.insert(args.end(), c.goal.begin(), c.goal.end());
    const e2e::SplitResult r = e2e::runGameSplit(args, dir.path);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
    // "run over: " is 10 characters long, and stof stops reading at the space after the number.
    const float gameSeconds = std::stof(r.out.substr(10));
    EXPECT_GT(gameSeconds, 10.0f) << r.out;
    // Ending below the cap shows that the goal stopped the run and not the time limit.
    EXPECT_LT(gameSeconds, app::kSessionCapSeconds) << r.out;
    EXPECT_NE(r.out.find("progress saved in save.db\n"), std::string::npos) << r.out;
  }
  app::Options capped;
  capped.autoplay = true;
  capped.levels = 1;
  // With a goal but no length, the cap sets the number of frames. Once 30 seconds are given they
  // apply instead: 30 * 60 = 1800.
  EXPECT_EQ(app::headlessFrames(capped), sf::Engine::framesFor(app::kSessionCapSeconds, 1.0f / 60.0f));
  capped.seconds = 30.0f;
  EXPECT_EQ(app::headlessFrames(capped), 1800) << "a given length still bounds the session";
}

// The helper scripts answer --help from a bare copy of themselves: no build, no packages.
TEST(CommandLine, TheScriptsAnswerHelpWithoutBuildingAnything) {
  const e2e::TempDir tree;
  // Only the scripts go into the empty tree, so a script that looked for sources or a build would
  // find none.
  std::filesystem::copy(std::string(SPLATFALL_SOURCE_DIR) + "/scripts", tree.path / "scripts");
  for (const char* script : {"play", "web", "test", "bench", "balance", "setup", "lint", "format", "check-layers"}) {
    SCOPED_TRACE(script);
    // The cd takes effect in the child shell alone. The redirection makes out.txt, which each
    // script overwrites in turn.
    const std::string cmd = "cd " + tree.path.string() + " && scripts/" + script + " --help >out.txt 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << e2e::readFile(tree.path / "out.txt");
    const std::string out = e2e::readFile(tree.path / "out.txt");
    EXPECT_NE(out.find("usage"), std::string::npos) << out;
    std::vector<std::string> made;
    // Lists the top of the tree and sorts it, as iteration order is not fixed. A build folder or
    // any other product next to the scripts would show up here.
    for (const auto& entry : std::filesystem::directory_iterator(tree.path)) made.push_back(entry.path().filename());
    std::sort(made.begin(), made.end());
    // The extra parentheses keep the preprocessor from splitting the braced list at its comma.
    EXPECT_EQ(made, (std::vector<std::string>{"out.txt", "scripts"}));
  }
}

}  // namespace

namespace {

// Needs a GL ES context, as above. The loading screen takes its two seconds first.
TEST(CommandLine, AScreenshotByDefaultShowsTheMainSceneASecondAfterItCameUp) {
  const e2e::TempDir dir;
  const e2e::SplitResult r = e2e::runGameSplit(
      {"--screenshot", "shot.png", "--seed", "3", "--save", ":memory:", "--dump-state", "dump.json"}, dir.path);
  // The message is looked for in `err` here, because this helper keeps the two streams apart.
  if (r.exitCode == 1 && r.err.find("cannot open a window") != std::string::npos) GTEST_SKIP() << r.err;
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(std::filesystem::file_size(dir.path / "shot.png") > 0);
  const std::string json = e2e::readFile(dir.path / "dump.json");
  // The dump's text comes back as it stands in the JSON, so a string still has its quotes.
  EXPECT_EQ(e2e::dumped(json, "scene"), "\"main_scene\"");
  // A missing key turns into 0, which fails the lower bound below.
  const int frames = std::stoi(e2e::dumped(json, "frames").value_or("0"));
  EXPECT_GT(frames, 120 + 60) << "past the loading screen's two seconds and one more";
  // 120 frames of loading and 60 of play make 180; ten more are allowed for the scene change, so
  // the count must lie between 181 and 189.
  EXPECT_LT(frames, 120 + 60 + 10);
}

}  // namespace

namespace {

// Needs a GL ES context, as above. Without a sound card the library's own lines are caught.
TEST(CommandLine, TheSoundLibrarysComplaintsAreSaidInOneLine) {
  const RunResult r = runGame("--frames 5 --dt 0.016666668 --save :memory:", "SDL_AUDIODRIVER=alsa");
  if (r.exitCode == 1 && r.out.find("cannot open a window") != std::string::npos) GTEST_SKIP() << r.out;
  EXPECT_EQ(r.exitCode, 0) << r.out;
  const std::string said = "audio: the sound library said: ";
  const auto alsa = r.out.find("ALSA lib");
  // On a machine where the sound device opens, the library says nothing, and then there is nothing
  // to place.
  if (alsa != std::string::npos) {
    // The library's first words must come directly after the game's prefix, which means that they
    // were caught and not printed raw by the library itself.
    EXPECT_EQ(alsa, r.out.find(said) + said.size()) << r.out;
  }
  EXPECT_LE(e2e::count(r.out, "ALSA lib"), 1) << r.out;
  EXPECT_LE(e2e::count(r.out, "audio: "), 2) << r.out;
}

}  // namespace

namespace {

// Needs a GL ES context, as above. The window's size and place go to the save folder's
// settings, and the next run opens there; a screenshot run leaves them alone.
TEST(CommandLine, TheWindowOpensWhereTheLastRunLeftIt) {
  const e2e::TempDir dir;
  // The save is given as a relative path, so settings.ini is expected in the run's working folder.
  const std::vector<std::string> args{"--frames", "3", "--dt", "0.016666668", "--save", "save.db"};
  const e2e::SplitResult first = e2e::runGameSplit(args, dir.path);
  if (first.exitCode == 1 && first.err.find("cannot open a window") != std::string::npos) GTEST_SKIP() << first.err;
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_TRUE(e2e::readFile(dir.path / "settings.ini").starts_with("window=")) << "the first run's window is kept";
  { std::ofstream(dir.path / "settings.ini") << "volume=3\nwindow=20,40,300,533\n"; }
  ASSERT_EQ(e2e::runGameSplit(args, dir.path).exitCode, 0);
  // Getting the same text back says two things: the window came up with exactly the place and size
  // that were asked for, and the volume line written beside them was kept.
  EXPECT_EQ(e2e::readFile(dir.path / "settings.ini"), "volume=3\nwindow=20,40,300,533\n");
  { std::ofstream(dir.path / "settings.ini") << "window=20,40,301,533\n"; }
  ASSERT_EQ(e2e::runGameSplit({"--screenshot", "s.png", "--frames", "3", "--save", "save.db"}, dir.path).exitCode, 0);
  // The width of 301 differs from the earlier 300, so values left over from the previous run could
  // not pass for untouched ones.
  EXPECT_EQ(e2e::readFile(dir.path / "settings.ini"), "window=20,40,301,533\n");
}

}  // namespace
