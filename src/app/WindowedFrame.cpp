/*
 * Owns a game window and runs it one frame per call, leaving the loop to the caller. `open`
 * creates the context and graphics and hands them to the constructor, which hooks up the overlay,
 * the events and the timing. Each `frame` then polls, steps the game, draws and tells the caller
 * through `Step` whether to go on, read a screenshot or stop. The frame counter drives both the
 * screenshot's timing and the `--frames` limit, and the destructor stores the window's placement.
 */
#include "app/WindowedFrame.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <utility>

#include "app/AdOverlay.h"
#include "app/Headless.h"
#include "app/ProcessStart.h"
#include "app/Run.h"
#include "app/WindowIcon.h"
#include "app/WindowPlacement.h"
#include "content/Scenes.h"
#include "engine/core/TextFormat.h"
#include "engine/gl/GlContext.h"
#include "engine/gl/Graphics.h"
#include "engine/gl/OffscreenRenderer.h"
#include "engine/ui/CanvasMapping.h"

namespace app {

std::unique_ptr<WindowedFrame> WindowedFrame::open(Run& run, Settings settings) {
  // Set before the window exists: a press must not arrive both as touch and as mouse, and
  // Android's back button must come as a key event.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  sf::Engine& engine = run.engine();
  sf::GlContext::Options windowOptions;
  windowOptions.vsync = !settings.screenshot;
  windowOptions.fitDisplay = settings.desktop;
  // With no usable saved placement the size and position keep the defaults of the options.
  if (!settings.placementFile.empty()) {
    if (const auto placement = WindowPlacement::load(settings.placementFile)) {
      windowOptions.size = placement->size;
      windowOptions.position = placement->position;
    }
  }
  auto context = sf::GlContext::create(windowOptions, engine.log());
  if (!context) {
    std::fprintf(stderr, "splatfall: cannot open a window with OpenGL ES 3.0\n");
    return nullptr;
  }
  if (settings.desktop) context->setIcon(windowIcon());
  auto graphics = std::make_unique<sf::Graphics>(engine.log());
  if (!graphics->ready()) {
    std::fprintf(stderr, "splatfall: the graphics did not start (see the log)\n");
    return nullptr;
  }
  // `make_unique` needs a public constructor; the token marks it as meant for `open`.
  return std::make_unique<WindowedFrame>(Token{}, run, std::move(settings), std::move(context), std::move(graphics));
}

// The members are built in the order the header declares them: the event pump takes references to
// the context and the graphics, so it has to stay after them. `settings` is moved from here, so
// everything later reads `settings_`.
WindowedFrame::WindowedFrame(Token, Run& run, Settings settings, std::unique_ptr<sf::GlContext> context,
                             std::unique_ptr<sf::Graphics> graphics)
    : run_(run),
      settings_(std::move(settings)),
      context_(std::move(context)),
      graphics_(std::move(graphics)),
      events_(run.session(), *context_, *graphics_, settings_.screenshot ? nullptr : &run.lifecycle()) {
  Lifecycle& lifecycle = run.lifecycle();
  const AdOverlay* adOverlay = run.session().input().ads();
  // The painter is kept by the graphics and called on every draw. The ad pointer may be null, and
  // ads are painted over the paused screen.
  graphics_->setOverlayPainter([adOverlay, &lifecycle](sf::UiPainter& painter, const sf::CanvasMapping& mapping) {
    lifecycle.paint(painter, mapping);
    if (adOverlay) adOverlay->paint(painter, mapping);
  });
  if (!settings_.screenshot && settings_.watchWindow) lifecycle.watchSdl();

  // A given --dt fixes the frame time (replays, reproducible autoplay); else frames take real time.
  const Options& options = run.options();
  fixedFrames_ = settings_.screenshot || options.dt.has_value();
  fixedDt_ = options.dt.value_or(1.0f / 60.0f);
  // Left unset when neither option is given, which makes `shotDue` wait for the main scene
  // instead.
  if (options.frames || options.seconds) {
    shotFrames_ = std::max<std::int64_t>(1, options.frames ? *options.frames
                                                           : sf::Engine::framesFor(*options.seconds, fixedDt_));
  }
  // Taken last, so the time spent opening the window is not part of the first frame.
  last_ = Clock::now();
}

// Before the window goes: its closing events are no leaving.
WindowedFrame::~WindowedFrame() {
  run_.lifecycle().unwatchSdl();
  // A window in a special state leaves the file as it is, so the last ordinary placement survives.
  if (settings_.placementFile.empty() || context_->windowStateIsSpecial()) return;
  const WindowPlacement placement{context_->windowPosition(), context_->windowSize()};
  // A failed save is only logged, as a destructor has no result to return.
  if (!placement.save(settings_.placementFile)) {
    run_.engine().log().write("window: cannot write " + sf::escapeForLog(settings_.placementFile, 256));
  }
}

WindowedFrame::Step WindowedFrame::frame() {
  sf::Engine& engine = run_.engine();
  Session& session = run_.session();
  Lifecycle& lifecycle = run_.lifecycle();
  // A caught stop ends the run before any more events are handled.
  if (stopCaught(engine) || !events_.poll()) return Step::Over;
  if (!settings_.screenshot && settings_.watchWindow && events_.hidden()) {
    if (!events_.waitWhileHidden()) return Step::Over;
    // The time spent hidden would otherwise reach the engine as one huge step.
    restartClock();
  }
  const glm::ivec2 drawable = context_->drawableSize();
  sf::setWindowView(engine, drawable);
  const Clock::time_point now = Clock::now();
  const float realDt = std::chrono::duration<float>(now - last_).count();
  // Updated while the game is held too, so a long pause does not turn up in the next step.
  last_ = now;
  if (!lifecycle.holding()) {
    const std::lock_guard<std::recursive_mutex> frameGuard(lifecycle.frameLock());
    session.beforeFrame();
    // Leaves without a step or a drawing, so the last frame drawn stays the final one; the guard
    // frees the lock.
    if (session.done()) return Step::Over;
    engine.frame(fixedFrames_ ? fixedDt_ : realDt);
    session.afterFrame();
    ++frames_;
  }
  graphics_->drawFrame(engine, drawable);
  // Returned before `present` and `swap`, so the caller can still read the frame.
  if (settings_.screenshot && shotDue()) return Step::Shot;
  graphics_->present(0);
  if (settings_.swap) context_->swap();
  // The log line and the callback get the same number, once per window.
  if (!firstFrameDrawn_) {
    firstFrameDrawn_ = true;
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - processStart());
    const auto shown = static_cast<std::int32_t>(ms.count());
    engine.log().write("first frame drawn after " + sf::formatInt(shown) + " ms");
    if (settings_.firstFrameDrawn) settings_.firstFrameDrawn(shown);
  }
  return runOver() ? Step::Over : Step::Going;
}

// Called after `frames_` has counted the current step. If the main scene is first seen at frame 90
// and a second is 60 frames, the shot is due at 150. The mark is set once, so a later scene change
// does not move it.
bool WindowedFrame::shotDue() {
  if (shotFrames_) return frames_ >= *shotFrames_;
  // The loading screen is not the game: a second into the main scene, or after a minute anyway.
  const sf::Scene* scene = run_.engine().scenes().current();
  if (!mainSceneAt_ && scene && scene->name() == content::kMainScene) mainSceneAt_ = frames_;
  const std::int64_t due = mainSceneAt_ ? *mainSceneAt_ + sf::Engine::framesFor(1.0f, fixedDt_)
                                        : sf::Engine::framesFor(60.0f, fixedDt_);
  return frames_ >= due;
}

// Asked after the frame is shown, so with `--frames 10` the tenth frame is still seen. `--seconds`
// is compared with the engine's clock, not with real time.
bool WindowedFrame::runOver() const {
  Run& run = run_;
  if (run.session().done() || run.engine().quitRequested()) return true;
  if (settings_.screenshot) return false;  // the screenshot's own length ends it
  const Options& options = run.options();
  return (options.frames && frames_ >= *options.frames) ||
         (options.seconds && run.engine().time().now() >= static_cast<double>(*options.seconds));
}

}  // namespace app
