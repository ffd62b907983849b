/*
 * Opens the window and runs the whole game loop until the game, the session, the window or a given
 * length ends it. Each pass polls events, measures the time since the last pass, steps the session
 * and the engine under the lifecycle's frame lock, then draws and shows the result. A screenshot
 * run shares the loop but uses a fixed frame time, ignores the lifecycle's window events and
 * returns once its last frame is written as a PNG.
 */
#include "app/Windowed.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <optional>
#include <vector>

#include "app/AdOverlay.h"
#include "app/EventPump.h"
#include "app/Lifecycle.h"
#include "app/Run.h"
#include "app/Session.h"
#include "engine/core/Engine.h"
#include "engine/core/TextFormat.h"
#include "engine/gl/GlContext.h"
#include "engine/gl/Graphics.h"
#include "engine/gl/OffscreenRenderer.h"
#include "engine/ui/CanvasMapping.h"
#include "platform/AdService.h"

namespace app {

int runWindowed(sf::Engine& engine, const Options& options, Session& session, Lifecycle& lifecycle) {
  // With both hints off SDL makes no mouse events from touches and no touches from the mouse, so
  // one press does not arrive twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Android's back button then arrives as a key event instead of closing the activity.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  const bool screenshot = options.screenshot.has_value();
  sf::GlContext::Options windowOptions;
  // A screenshot run need not wait for the display between its frames.
  windowOptions.vsync = !screenshot;
  auto context = sf::GlContext::create(windowOptions, engine.log());
  if (!context) {
    std::fprintf(stderr, "splatfall: cannot open a window with OpenGL ES 3.0\n");
    return 1;
  }
  sf::Graphics graphics(engine.log());
  if (!graphics.ready()) {
    std::fprintf(stderr, "splatfall: the graphics did not start (see the log)\n");
    return 1;
  }
  const AdOverlay* adOverlay = session.input().ads();
  // The painter runs inside `drawFrame`, after this setup is done, so it holds a copy of the ad
  // pointer, which may be null, and a reference to the lifecycle. Ads are painted last and so lie
  // over the paused screen.
  graphics.setOverlayPainter([adOverlay, &lifecycle](sf::UiPainter& painter, const sf::CanvasMapping& mapping) {
    lifecycle.paint(painter, mapping);
    if (adOverlay) adOverlay->paint(painter, mapping);
  });
  // A screenshot is a fixed run of frames: no focus change may hold it.
  if (!screenshot) lifecycle.watchSdl();
  // Ends the watch on every return below. Being declared after the context and the graphics, it is
  // destroyed before them, so closing the window is not taken for leaving the game.
  struct Unwatch {
    Lifecycle& lifecycle;
    ~Unwatch() { lifecycle.unwatchSdl(); }
  } unwatch{lifecycle};
  EventPump events(session, *context, graphics, screenshot ? nullptr : &lifecycle);

  // A given --dt fixes the frame time (replays, reproducible autoplay); else frames take real time.
  const bool fixedFrames = screenshot || options.dt.has_value();
  const float fixedDt = options.dt.value_or(1.0f / 60.0f);
  // `--frames` wins over `--seconds`, and at least one frame is run: `--frames 0` still gives 1.
  const std::int64_t screenshotFrames =
      std::max<std::int64_t>(1, options.frames ? *options.frames
                                               : sf::Engine::framesFor(options.seconds.value_or(1.0f), fixedDt));
  std::int64_t frames = 0;
  Uint64 last = SDL_GetPerformanceCounter();
  const auto frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  bool firstFrameDrawn = false;
  while (!engine.quitRequested()) {
    if (!events.poll()) break;
    if (!screenshot && events.hidden()) {
      if (!events.waitWhileHidden()) break;
      last = SDL_GetPerformanceCounter();  // the time away is no frame time
    }
    const glm::ivec2 drawable = context->drawableSize();
    // Set before the engine's frame, so a resized window is already known when the game steps.
    sf::setWindowView(engine, drawable);
    const Uint64 now = SDL_GetPerformanceCounter();
    const float realDt = static_cast<float>(static_cast<double>(now - last) / frequency);
    // Moved on even while the game is held, so the first step after a hold gets one frame's time
    // and not the whole pause.
    last = now;
    if (!lifecycle.holding()) {
      // Held over the session's hooks and the engine's step, and released before drawing.
      const std::lock_guard<std::recursive_mutex> frameGuard(lifecycle.frameLock());
      session.beforeFrame();
      if (session.done()) break;
      engine.frame(fixedFrames ? fixedDt : realDt);
      session.afterFrame();
      ++frames;
    }
    // Drawn even while the game is held, since the paused screen is part of the overlay.
    graphics.drawFrame(engine, drawable);
    if (screenshot && frames >= screenshotFrames) {
      // Read before `present` and `swap`, while the finished frame is still there to read.
      const sf::RgbaImage image = graphics.readPixels();
      if (!image.writePng(*options.screenshot)) {
        std::fprintf(stderr, "splatfall: cannot write '%s'\n", options.screenshot->c_str());
        return 1;
      }
      return 0;
    }
    graphics.present(0);
    context->swap();
    if (!firstFrameDrawn) {
      firstFrameDrawn = true;
      const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - processStart());
      engine.log().write("first frame drawn after " + sf::formatInt(static_cast<std::int32_t>(ms.count())) + " ms");
    }
    if (session.done()) break;
    // Outside a screenshot, a given --frames or --seconds (game time) ends the run too.
    if (!screenshot && ((options.frames && frames >= *options.frames) ||
                        (options.seconds && engine.time().now() >= static_cast<double>(*options.seconds)))) {
      break;
    }
  }
  if (screenshot) {
    // The game ended before the time was up: the last frame drawn is the screenshot.
    const sf::RgbaImage image = graphics.readPixels();
    // An empty image counts as a failure too, so the exit code is 1 and no file is claimed.
    if (image.empty() || !image.writePng(*options.screenshot)) {
      std::fprintf(stderr, "splatfall: cannot write '%s'\n", options.screenshot->c_str());
      return 1;
    }
  }
  return 0;
}

}  // namespace app
