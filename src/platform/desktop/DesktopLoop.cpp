#include "platform/desktop/DesktopLoop.h"

#include <cstdio>
#include <utility>

#include "app/Run.h"
#include "app/WindowPlacement.h"
#include "app/WindowedFrame.h"
#include "engine/gl/Graphics.h"

namespace app {

int runWindowed(Run& run) {
  const Options& options = run.options();
  WindowedFrame::Settings settings;
  settings.screenshot = options.screenshot.has_value();
  // A screenshot keeps the frame's own size, whatever the display, and leaves the settings alone.
  settings.desktop = !settings.screenshot;
  if (settings.desktop) settings.placementFile = WindowPlacement::fileFor(options.savePath.value_or(""));
  auto window = WindowedFrame::open(run, std::move(settings));
  if (!window) return 1;
  WindowedFrame::Step step = WindowedFrame::Step::Going;
  while (step == WindowedFrame::Step::Going) step = window->frame();
  if (!options.screenshot) return 0;
  // The shot's frame, or the last frame drawn when the game ended before the time was up.
  const sf::RgbaImage image = window->graphics().readPixels();
  if (image.empty() || !image.writePng(*options.screenshot)) {
    std::fprintf(stderr, "splatfall: cannot write '%s'\n", options.screenshot->c_str());
    return 1;
  }
  return 0;
}

}  // namespace app
