/*
 * Tests recording and replay from both ends: through the real binary, and through the parser and
 * formatter directly. The binary tests record an autoplay run, feed the recording to a second
 * process and compare the two state dumps as whole texts. Bad input must end the process with exit
 * code 2 and a single short message naming the place. The last test needs no process: it formats
 * events, parses the text and expects the same values back.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "RunGame.h"
#include "harness/Replay.h"

namespace {

using e2e::runGame;
using e2e::TempDir;

// A recorded autoplay run on a real save file, replayed on a copy of the file it started
// from: the same frames, the same scene hash, the same values and records.
TEST(Replay, ARecordedRunReplaysToTheSameEndState) {
  TempDir dir;
  // Both a.db and b.db are new names in an empty folder, so the two runs start from the same state
  // and neither sees what the other saved.
  const auto played = runGame("--headless --autoplay --skill casual --seed 9 --seconds 200 --save " + (dir / "a.db") +
                              " --record " + (dir / "run.txt") + " --dump-state " + (dir / "played.json"));
  ASSERT_EQ(played.exitCode, 0) << played.out;
  const auto replayed = runGame("--headless --replay " + (dir / "run.txt") + " --save " + (dir / "b.db") +
                                " --dump-state " + (dir / "replayed.json"));
  ASSERT_EQ(replayed.exitCode, 0) << replayed.out;
  const std::string a = e2e::readFile(dir.path / "played.json");
  const std::string b = e2e::readFile(dir.path / "replayed.json");
  // 200 seconds at 60 frames a second: the run used its whole time, with no early quit.
  EXPECT_EQ(*e2e::dumped(a, "frames"), "12000");
  EXPECT_NE(*e2e::dumped(a, "records", "level"), "1") << "the run got somewhere";
  EXPECT_EQ(b, a);
  // The summary after the log names the run's own save file and wall time.
  const auto logOf = [](const std::string& out) { return out.substr(0, out.find("run over: ")); };
  EXPECT_EQ(logOf(replayed.out), logOf(played.out)) << "the game logged the same lines in the same order";
  // Without this marker `find` gives npos and logOf returns the whole output, so this confirms
  // that the comparison above really cut the summary off.
  EXPECT_NE(played.out.find("run over: "), std::string::npos);
}

TEST(Replay, AQuitInTheRecordingEndsTheReplayAtTheSameFrame) {
  TempDir dir;
  const auto played = runGame(
      "--headless --autoplay --skill expert --seed 2 --seconds 900 --levels 1 --save :memory: "
      "--record " +
      (dir / "run.txt") + " --dump-state " + (dir / "played.json"));
  ASSERT_EQ(played.exitCode, 0) << played.out;
  const auto replayed = runGame("--headless --replay " + (dir / "run.txt") + " --save :memory: --dump-state " +
                                (dir / "replayed.json"));
  ASSERT_EQ(replayed.exitCode, 0) << replayed.out;
  const std::string a = e2e::readFile(dir.path / "played.json");
  // 900 seconds at 60 frames a second would be 54000 frames; fewer means the run ended at its
  // --levels limit, so the recording has an early end to reproduce.
  EXPECT_LT(std::stoi(*e2e::dumped(a, "frames")), 54000) << "the bot quit before the time was up";
  EXPECT_EQ(e2e::readFile(dir.path / "replayed.json"), a);
}

TEST(Replay, AMalformedFileIsAnErrorWithFileLineAndExitCodeTwo) {
  TempDir dir;
  struct Case {
    const char* name;
    std::string text;
    const char* where;  // ":line:" expected in the message
    const char* says;
  };
  // Grows past 64 MiB in comment lines of 4001 bytes each. No single line is at fault, so only the
  // limit on the whole file can reject it, and its case expects just ":" after the path instead of
  // a line number.
  std::string endless = "splatfall-replay 1\n";
  while (endless.size() <= (std::size_t{64} << 20)) endless += std::string(4000, '#') + "\n";
  const Case cases[] = {
      {"empty", "", ":1:", "empty file"},
      {"no header", "12 press 1 10 10\n", ":1:", "not a replay file"},
      {"newer version", "splatfall-replay 2\n", ":1:", "unsupported replay version"},
      {"unknown event", "splatfall-replay 1\n# note\n\n5 jump\n", ":4:", "unknown event 'jump'"},
      {"frame not a number", "splatfall-replay 1\nten press 1 1 1\n", ":2:", "expected a frame number"},
      {"frames out of order", "splatfall-replay 1\n9 key 32\n8 key 32\n", ":3:", "comes after frame 9"},
      {"missing coordinate", "splatfall-replay 1\n3 press 1 10\n", ":2:", "takes a pointer and x y"},
      {"bad x", "splatfall-replay 1\n3 release 1 nan 4\n", ":2:", "bad x"},
      {"seed after events", "splatfall-replay 1\n3 key 1\nseed 4\n", ":3:", "before the first event"},
      {"bad dt", "splatfall-replay 1\ndt 0\n", ":2:", "dt is not a frame time"},
      {"event after end", "splatfall-replay 1\n10 end\n11 key 3\n", ":3:", "nothing may follow"},
      {"a 20 MB token", "splatfall-replay 1\n" + std::string(20 << 20, '7') + " key 1\n", ":2:", "line longer than"},
      {"terminal escapes", "splatfall-replay 1\n5 \x1b]0;owned\x07\x1b[2J\n",
       ":2:", "unknown event '\\x1b]0;owned\\x07\\x1b[2J'"},
      {"a bad value cut short", "splatfall-replay 1\n3 press 1 " + std::string(400, 'x') + " 4\n",
       ":2:", "bad x 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...'"},
      {"larger than any replay", endless, ":", "larger than 64 MiB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = dir / "bad.txt";
    std::ofstream(file, std::ios::binary) << c.text;
    const auto r = runGame("--headless --replay " + file + " --save :memory:");
    EXPECT_EQ(r.exitCode, 2) << r.out;
    EXPECT_NE(r.out.find(file + c.where), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
    // Exactly one newline means the error is the whole output: the run stopped before logging
    // anything else.
    EXPECT_EQ(e2e::count(r.out, "\n"), 1) << r.out;
    EXPECT_EQ(r.out.find('\x1b'), std::string::npos) << "no escape reaches the terminal";
    // Holds even for the 20 MB token and the 400-character value, so the message must shorten what
    // it quotes.
    EXPECT_LT(r.out.size(), 300u);
  }
  struct Unreadable {
    std::string path;
    std::string says;
  };
  // Paths that fail while being read: /dev/zero never ends and never has a newline, so only the
  // line limit stops it, while a directory has no bytes to read as a file.
  const Unreadable unreadable[] = {
      {"/dev/zero", "/dev/zero:1: line longer than"},
      {dir.path.string(), dir.path.string() + ": cannot be read"},
  };
  for (const Unreadable& c : unreadable) {
    SCOPED_TRACE(c.path);
    const auto r = runGame("--headless --replay " + c.path + " --save :memory:");
    EXPECT_EQ(r.exitCode, 2) << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
    EXPECT_EQ(e2e::count(r.out, "\n"), 1) << r.out;
  }
  const auto missing = runGame("--headless --replay " + (dir / "none.txt") + " --save :memory:");
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.out.find("none.txt: cannot be read"), std::string::npos) << missing.out;
}

TEST(Replay, EveryEventKindReadsBackAsWritten) {
  using Kind = app::ReplayEvent::Kind;
  // Coordinates such as 0.1f and -3.0e-7f have no exact short decimal form, so they come back
  // equal only if the formatter writes enough digits. Fields a kind doesn't use stay zero, as the
  // comparison covers whole events.
  const app::ReplayEvent events[] = {
      {0, Kind::Press, 1, {540.25f, 1160.0f}, 0}, {0, Kind::Release, 1, {540.25f, 1160.0f}, 0},
      {7, Kind::Move, 2, {0.1f, -3.0e-7f}, 0},    {7, Kind::Key, 0, {0.0f, 0.0f}, 1073741883},
      {90, Kind::Quit, 0, {0.0f, 0.0f}, 0},
  };
  // The seed is the largest 64-bit unsigned value, which a signed or floating-point parse would
  // not keep. The dt text has enough digits to read back as exactly the float 1.0f / 60.0f.
  std::string text = "splatfall-replay 1\nseed 18446744073709551615\ndt 0.016666668\n";
  for (const auto& e : events) text += app::formatEvent(e) + "\n";
  // Lies after the quit at frame 90, so endFrame must come from this line and not from the last
  // event.
  text += "95 end\n";
  const auto r = app::parseReplay(text, "mem");
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.replay.seed, 18446744073709551615ull);
  EXPECT_EQ(r.replay.dt, 1.0f / 60.0f);
  EXPECT_EQ(r.replay.endFrame, 95);
  // Stops the test on a size mismatch, since the loop below indexes both lists by the same range.
  ASSERT_EQ(r.replay.events.size(), std::size(events));
  for (std::size_t i = 0; i < std::size(events); ++i) EXPECT_EQ(r.replay.events[i], events[i]) << i;
}

}  // namespace
