/*
 * Tests how the desktop window is remembered, sized, switched to fullscreen and given its icon.
 * Placement tests write a settings file into a folder of their own and read it back both as raw
 * text and through load(), so the format and the parser are checked apart. The fullscreen test
 * opens a real window and is skipped where none can be had; the others need no display.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/WindowIcon.h"
#include "app/WindowPlacement.h"
#include "engine/core/Log.h"
#include "engine/gl/GlContext.h"

namespace {

// A new folder for one test, removed with its contents at the end. Copying is off because two
// owners would both delete the same path.
struct TempFolder {
  std::filesystem::path path;
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "splatfall-window-XXXXXX").string();
    // mkdtemp writes the chosen letters over the X's in place, so it needs a string it may change.
    path = ::mkdtemp(pattern.data());
  }
  ~TempFolder() { std::filesystem::remove_all(path); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
};

std::string read(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(WindowPlacement, LivesBesideTheSaveAndNotForAnInMemoryOne) {
  // The last part of the save's path is swapped for settings.ini; an empty result stands for no
  // file.
  EXPECT_EQ(app::WindowPlacement::fileFor("/home/p/.local/share/splatfall/save.db"),
            "/home/p/.local/share/splatfall/settings.ini");
  EXPECT_EQ(app::WindowPlacement::fileFor(":memory:"), "");
  EXPECT_EQ(app::WindowPlacement::fileFor(""), "");
}

TEST(WindowPlacement, ComesBackAsWrittenAndLeavesTheOtherSettingsAlone) {
  const TempFolder dir;
  const std::string file = (dir.path / "settings.ini").string();
  // The temporary stream closes at the end of the statement, so the text is on disk before save()
  // reads it.
  std::ofstream(file) << "volume=3\nwindow=1,2,300,400\n";
  // The outer parentheses keep the macro from splitting the braces at their commas. A negative
  // position is valid, as on a screen left of the main one.
  ASSERT_TRUE((app::WindowPlacement{{-40, 25}, {540, 960}}).save(file));
  EXPECT_EQ(read(file), "volume=3\nwindow=-40,25,540,960\n");
  const auto back = app::WindowPlacement::load(file);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->position, glm::ivec2(-40, 25));
  EXPECT_EQ(back->size, glm::ivec2(540, 960));
  // The distance to the end iterator counts the folder's entries, here just settings.ini.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path), {}), 1) << "no temp file left";
  // The folder "no" does not exist; save() reports failure and does not create it.
  EXPECT_FALSE((app::WindowPlacement{{0, 0}, {540, 960}}).save((dir.path / "no" / "settings.ini").string()));
}

TEST(WindowPlacement, ABadLineIsNoPlacement) {
  // Wrong counts, letters, separators and trailing text are refused, and so are well-formed lines
  // whose size is too small or too large.
  const char* lines[] = {
      "",
      "window=",
      "window=1,2,300",
      "window=1,2,300,400,5",
      "window=a,2,300,400",
      "window=1;2;300;400",
      "window=1,2,10,400",
      "window=1,2,300,9999999",
      "window=1,2,300,400x",
  };
  const TempFolder dir;
  const std::string file = (dir.path / "settings.ini").string();
  EXPECT_FALSE(app::WindowPlacement::load(file)) << "no file";
  for (const char* line : lines) {
    std::ofstream(file) << line << "\n";
    EXPECT_FALSE(app::WindowPlacement::load(file)) << line;
  }
}

TEST(WindowPlacement, TheFirstWindowShrinksToASmallScreenKeepingItsShape) {
  struct Case {
    glm::ivec2 usable;
    glm::ivec2 size;
  };
  // The shrunken sizes are 92 percent of the tighter side, rounded down: 720 high gives 662.4, so
  // 662, and 662.4 * 540 / 960 is 372.6, so 372. On the narrow screen the width decides, 400
  // giving 368.
  const Case cases[] = {
      {{1920, 1080}, {540, 960}},  // fits: as it is
      {{1366, 720}, {372, 662}},   // a small laptop
      {{1024, 768}, {397, 706}},
      {{400, 2000}, {368, 654}},  // narrow
  };
  for (const Case& c : cases) {
    const glm::ivec2 fitted = sf::fitWindow({540, 960}, c.usable);
    EXPECT_EQ(fitted, c.size) << c.usable.x << "x" << c.usable.y;
    EXPECT_LE(fitted.y, c.usable.y);
    // Whole pixels cannot keep the shape exactly: 372 / 662 is 0.5619 against 0.5625.
    EXPECT_NEAR(static_cast<double>(fitted.x) / fitted.y, 540.0 / 960.0, 0.005);
  }
}

// The window itself covers the display, so the drawable follows without a window manager, and
// the second toggle puts it back at its size and place.
TEST(WindowPlacement, FullscreenCoversTheDisplayAndTheSecondToggleBringsTheWindowBack) {
  sf::Log log;
  sf::GlContext::Options options;
  options.position = glm::ivec2(30, 20);
  auto context = sf::GlContext::create(options, log);
  if (!context) GTEST_SKIP() << "no GL window here";
  SDL_Rect display{};
  ASSERT_EQ(SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(context->window()), &display), 0);
  // Taken before the first toggle, as the state the second one has to restore.
  const glm::ivec2 size = context->windowSize();
  const glm::ivec2 place = context->windowPosition();

  context->toggleFullscreen();
  EXPECT_TRUE(context->fullscreen());
  EXPECT_TRUE(context->windowStateIsSpecial()) << "a fullscreen size is not remembered";
  EXPECT_EQ(context->windowSize(), glm::ivec2(display.w, display.h));
  EXPECT_EQ(context->drawableSize(), glm::ivec2(display.w, display.h));

  context->toggleFullscreen();
  EXPECT_FALSE(context->fullscreen());
  EXPECT_EQ(context->windowSize(), size);
  EXPECT_EQ(context->drawableSize(), size);
  EXPECT_EQ(context->windowPosition(), place);
}

TEST(WindowIcon, IsAnOrangeOnAClearBackground) {
  const sf::RgbaImage icon = app::windowIcon(64);
  ASSERT_EQ(icon.width, 64);
  ASSERT_EQ(icon.height, 64);
  ASSERT_EQ(icon.pixels.size(), 64u * 64u * 4u);
  // The first pair names the element type for the braced ones after it. The corners must have zero
  // alpha.
  for (const auto& [x, y] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}}) EXPECT_EQ(icon.at(x, y).w, 0.0f);
  const glm::vec4 middle = icon.at(36, 40);
  EXPECT_EQ(middle.w, 1.0f);
  EXPECT_GT(middle.x, 0.8f);
  EXPECT_GT(middle.x, middle.y);
  EXPECT_LT(middle.z, 0.3f);
  // Row 0 is the top of the image, so y = 10 lies near the upper edge.
  const glm::vec4 leaf = icon.at(41, 10);
  EXPECT_GT(leaf.y, leaf.x) << "a green leaf on top";
}

}  // namespace
