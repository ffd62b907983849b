#include "app/Windowed.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "app/AdOverlay.h"
#include "app/Run.h"
#include "app/Session.h"
#include "engine/core/Engine.h"
#include "engine/core/TextFormat.h"
#include "engine/gfx/GlContext.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/OffscreenRenderer.h"
#include "engine/ui/CanvasMapping.h"
#include "platform/AdService.h"

namespace app {

namespace {

constexpr SDL_Keycode kOverlayKey = SDLK_F3;
constexpr SDL_Keycode kFullscreenKey = SDLK_F11;

// Turns SDL events into pointer and key events in drawable pixels for the session's input
// router; while the autoplay or a replay plays, only the window's own keys and its close work.
class EventPump {
 public:
  EventPump(Session& session, sf::GlContext& context, sf::Graphics& graphics)
      : session_(session), context_(context), graphics_(graphics) {}

  /// Handles the queued events; false once the window was closed.
  bool poll() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (!handle(e)) return false;
    }
    return true;
  }

  [[nodiscard]] bool hidden() const { return hidden_; }

  /// Blocks while the window is minimized or the app is in the background; false on quit.
  bool waitWhileHidden() {
    while (hidden_) {
      SDL_Event e;
      if (!SDL_WaitEvent(&e) || !handle(e)) return false;
    }
    return true;
  }

 private:
  glm::vec2 toPixels(float x, float y) const {
    const glm::vec2 window(context_.windowSize());
    const glm::vec2 drawable(context_.drawableSize());
    const glm::vec2 scale = window.x > 0 && window.y > 0 ? drawable / window : glm::vec2(1.0f);
    return glm::vec2(x, y) * scale;
  }

  std::int32_t fingerIndex(SDL_FingerID id, bool allocate) {
    for (std::size_t i = 0; i < fingers_.size(); ++i) {
      if (fingers_[i] == id) return static_cast<std::int32_t>(i + 1);
    }
    if (!allocate) return -1;
    for (std::size_t i = 0; i < fingers_.size(); ++i) {
      if (fingers_[i] == kFree) {
        fingers_[i] = id;
        return static_cast<std::int32_t>(i + 1);
      }
    }
    fingers_.push_back(id);
    return static_cast<std::int32_t>(fingers_.size());
  }

  void pointer(sf::PointerEvent::Kind kind, glm::vec2 pos, std::int32_t id) {
    if (session_.devicesPlay()) session_.input().pointer(kind, pos, id);
  }

  bool handle(const SDL_Event& e) {
    using Kind = sf::PointerEvent::Kind;
    switch (e.type) {
      case SDL_QUIT: return false;
      case SDL_APP_WILLENTERBACKGROUND: hidden_ = true; break;
      case SDL_APP_DIDENTERFOREGROUND: hidden_ = false; break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) hidden_ = true;
        if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) hidden_ = false;
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        mouseDown_ = true;
        pointer(Kind::Press, toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), 0);
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
        pointer(Kind::Move, toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)), 0);
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
        mouseDown_ = false;
        pointer(Kind::Release, toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), 0);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Finger positions are 0..1 of the window.
        const glm::vec2 drawable(context_.drawableSize());
        const glm::vec2 pos(e.tfinger.x * drawable.x, e.tfinger.y * drawable.y);
        const std::int32_t id = fingerIndex(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (id < 0) break;
        if (e.type == SDL_FINGERDOWN) pointer(Kind::Press, pos, id);
        if (e.type == SDL_FINGERMOTION) pointer(Kind::Move, pos, id);
        if (e.type == SDL_FINGERUP) {
          pointer(Kind::Release, pos, id);
          fingers_[static_cast<std::size_t>(id - 1)] = kFree;
        }
        break;
      }
      case SDL_KEYDOWN: {
        if (e.key.repeat) break;
        SDL_Keycode key = e.key.keysym.sym;
        if (key == kFullscreenKey) {
          context_.toggleFullscreen();
          break;
        }
        if (key == kOverlayKey) {
          graphics_.setOverlayVisible(!graphics_.overlayVisible());
          break;
        }
        if (key == SDLK_AC_BACK) key = SDLK_ESCAPE;  // the phone's back button
        if (session_.devicesPlay()) session_.input().key(static_cast<std::int32_t>(key));
        break;
      }
      default: break;
    }
    return true;
  }

  static constexpr SDL_FingerID kFree = -1;
  Session& session_;
  sf::GlContext& context_;
  sf::Graphics& graphics_;
  std::vector<SDL_FingerID> fingers_;
  bool mouseDown_ = false;
  bool hidden_ = false;
};

}  // namespace

int runWindowed(sf::Engine& engine, const Options& options, Session& session) {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  const bool screenshot = options.screenshot.has_value();
  sf::GlContext::Options windowOptions;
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
  if (const AdOverlay* adOverlay = session.input().ads()) {
    graphics.setOverlayPainter(
        [adOverlay](sf::UiPainter& painter, const sf::CanvasMapping& mapping) { adOverlay->paint(painter, mapping); });
  }
  EventPump events(session, *context, graphics);

  // A given --dt fixes the frame time (replays, reproducible autoplay); else frames take real time.
  const bool fixedFrames = screenshot || options.dt.has_value();
  const float fixedDt = options.dt.value_or(1.0f / 60.0f);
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
    sf::setWindowView(engine, drawable);
    const Uint64 now = SDL_GetPerformanceCounter();
    const float realDt = static_cast<float>(static_cast<double>(now - last) / frequency);
    last = now;
    session.beforeFrame();
    if (session.done()) break;
    engine.frame(fixedFrames ? fixedDt : realDt);
    session.afterFrame();
    ++frames;
    graphics.drawFrame(engine, drawable);
    if (screenshot && frames >= screenshotFrames) {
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
    if (image.empty() || !image.writePng(*options.screenshot)) {
      std::fprintf(stderr, "splatfall: cannot write '%s'\n", options.screenshot->c_str());
      return 1;
    }
  }
  return 0;
}

}  // namespace app
