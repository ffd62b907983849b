#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/core/StderrCapture.h"

namespace {

// Both ways a library writes there (stdio and the descriptor), and stderr back as it was after:
// the outer capture sees only what came after the inner one finished.
TEST(StderrCapture, CatchesTheProcessStandardErrorUntilItFinishes) {
  sf::StderrCapture outer;
  std::string inner;
  {
    sf::StderrCapture capture;
    std::fprintf(stderr, "ALSA lib confmisc.c:855: cannot find card '0'\n");
    (void)::write(STDERR_FILENO, "ALSA lib pcm.c:2666: Unknown PCM default\n", 41);
    inner = capture.finish();
    std::fprintf(stderr, "after\n");
  }
  EXPECT_EQ(inner, "ALSA lib confmisc.c:855: cannot find card '0'\nALSA lib pcm.c:2666: Unknown PCM default\n");
  EXPECT_EQ(outer.finish(), "after\n");
}

TEST(StderrCapture, FirstLineSaysHowManyMoreFollow) {
  struct Case {
    std::string text;
    std::string line;
  };
  const Case cases[] = {
      {"", ""},
      {"\n", ""},
      {"one\n", "one"},
      {"one\ntwo\n", "one (and 1 more line)"},
      {"one\ntwo\nthree", "one (and 2 more lines)"},
      {"\x1b[31mred\n", "\\x1b[31mred"},
  };
  for (const Case& c : cases) EXPECT_EQ(sf::firstLineOf(c.text), c.line) << c.text;
}

}  // namespace
