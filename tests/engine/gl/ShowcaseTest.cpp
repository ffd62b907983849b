/*
 * Checks rendered pictures at two levels. One test draws the showcase scene inside the process
 * through RenderFixture, then samples pixels and the draw call count. The others run the game's
 * executable through the shell with SDL's offscreen and dummy drivers, and judge it by its exit
 * status, its log and the size stored in the PNG it wrote.
 */
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/gl/RenderFixture.h"
#include "engine/gl/Showcase.h"

namespace sftest {
namespace {

TEST(Showcase, DrawsTheFieldInFewCallsAndSavesAPicture) {
  RenderFixture f;
  REQUIRE_GL(f);
  buildShowcase(f.scene());
  // Long enough for the juice burst to finish emitting and short enough that its particles are
  // still alive in the picture.
  f.step(0.3f);
  const sf::RgbaImage img = f.render();
  // One call per distinct mesh and material, plus sky, particles, tracers and the whole UI.
  EXPECT_LE(f.renderer->graphics().stats().draw.drawCalls, 30);
  const glm::ivec2 apple = f.project({-1.6f, 2.6f, 0.0f});
  // Only the hue is compared, with a tolerance, so shading may change the brightness at this point
  // without failing the test.
  EXPECT_LT(hueDistance(hueOf(img.at(apple.x, apple.y)), 2.0f), 15.0f);
  const glm::ivec2 lemon = f.project({-1.6f, 1.3f, 0.0f});
  EXPECT_LT(hueDistance(hueOf(img.at(lemon.x, lemon.y)), 50.0f), 12.0f);
  EXPECT_TRUE(img.writePng("showcase.png"));
}

// Width and height from a PNG file's header, or zeros.
glm::ivec2 pngSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char header[24] = {};
  // A missing file and one shorter than 24 bytes both end here, so callers see a size of zero
  // rather than leftover bytes.
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return {0, 0};
  if (header[1] != 'P' || header[2] != 'N' || header[3] != 'G') return {0, 0};
  // PNG stores numbers with the highest byte first, so they are put together by hand. The bytes 0,
  // 0, 2, 28 give 2 * 256 + 28 = 540.
  auto be = [&](int at) {
    return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
  };
  // The 8 signature bytes and the 8 bytes of chunk length and type come first, which puts the
  // width at 16 and the height at 20.
  return {be(16), be(20)};
}

TEST(Screenshot, TheGameWritesAPortraitPngWithoutADisplay) {
  const std::string path = "screenshot_test.png";
  // A picture left by an earlier run would otherwise satisfy the size check even if this run wrote
  // nothing.
  std::remove(path.c_str());
  const std::string command = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '") + SPLATFALL_BINARY +
                              "' --screenshot " + path + " --seconds 0.5 --save :memory:";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(pngSize(path), glm::ivec2(540, 960));
}

TEST(Screenshot, FramesSayHowLongTheShotRuns) {
  // 200 frames of 1/60 s pass the two seconds of the loading screen; the default second does not.
  const std::string path = "screenshot_frames_test.png";
  // Both output streams are redirected here. The shell empties the file first, so the text
  // searched below comes from this run alone.
  const std::string log = "screenshot_frames_test.log";
  std::remove(path.c_str());
  const std::string command = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '") + SPLATFALL_BINARY +
                              "' --screenshot " + path + " --frames 200 --save :memory: >" + log + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  const std::string out = text.str();
  // The picture's size would be the same on the loading screen, so the log line is what shows that
  // the run of about 3.3 seconds got past it.
  EXPECT_NE(out.find("loaded scene main_scene"), std::string::npos) << out;
  EXPECT_EQ(pngSize(path), glm::ivec2(540, 960));
}

}  // namespace
}  // namespace sftest
