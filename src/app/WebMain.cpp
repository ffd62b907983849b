// The game in a web browser: the same engine, game and content as the desktop build, with the
// frame loop handed to the browser, the canvas as the window, IndexedDB under the save file
// and the browser's vibration call.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/EventPump.h"
#include "app/Lifecycle.h"
#include "app/Options.h"
#include "app/Run.h"
#include "app/Session.h"
#include "app/StateDump.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TextFormat.h"
#include "engine/gl/GlContext.h"
#include "engine/gl/Graphics.h"
#include "engine/gl/OffscreenRenderer.h"
#include "engine/media/Animator.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiSystem.h"
#include "platform/SaveStore.h"
#include "platform/WebVibrator.h"

namespace {

// The folder the page mounts on IndexedDB before main() runs (shell.html).
constexpr const char* kSavePath = "/save/save.db";

struct WebApp {
  sf::Engine engine;
  app::Options options;
  std::optional<app::Session> session;
  std::optional<app::Lifecycle> lifecycle;
  std::unique_ptr<sf::GlContext> context;
  std::unique_ptr<sf::Graphics> graphics;
  std::optional<app::EventPump> events;
  std::chrono::steady_clock::time_point last;
  std::string stateJson;  // kept alive for the page's debug query
  bool hidden = false;
  bool inFrame = false;
  bool leftInFrame = false;  // the page was hidden while a frame waited for IndexedDB
  bool firstFrameDrawn = false;
};

WebApp* theApp = nullptr;

EM_JS(void, sfPageHidden, (int hidden), {
  if (Module['splatfallPageHidden']) Module['splatfallPageHidden'](!!hidden);
});

EM_JS(void, sfFirstFrame, (int ms), {
  if (Module['splatfallFirstFrame']) Module['splatfallFirstFrame'](ms);
});

void frame(void*) {
  WebApp& a = *theApp;
  // A frame that waits for IndexedDB (a save) is still running: the browser's next tick skips.
  if (a.inFrame || a.hidden) return;
  a.inFrame = true;
  a.events->poll();
  const glm::ivec2 drawable = a.context->drawableSize();
  sf::setWindowView(a.engine, drawable);
  const auto now = std::chrono::steady_clock::now();
  const float realDt = std::chrono::duration<float>(now - a.last).count();
  a.last = now;
  if (!a.lifecycle->holding()) {
    a.session->beforeFrame();
    a.engine.frame(a.options.dt.value_or(realDt));
    a.session->afterFrame();
  }
  if (a.session->done() || a.engine.quitRequested()) {
    // The autoplay reached its goal or the player quit: the page keeps the last frame.
    a.engine.log().write("run over");
    emscripten_cancel_main_loop();
  }
  a.graphics->drawFrame(a.engine, drawable);
  a.graphics->present(0);
  if (!a.firstFrameDrawn) {
    a.firstFrameDrawn = true;
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                          app::processStart());
    a.engine.log().write("first frame drawn after " + sf::formatInt(static_cast<std::int32_t>(ms.count())) + " ms");
    sfFirstFrame(static_cast<int>(ms.count()));
  }
  a.inFrame = false;
  if (a.leftInFrame) {
    a.leftInFrame = false;
    a.lifecycle->leave();
  }
}

EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  WebApp& a = *theApp;
  a.hidden = e->hidden != 0;
  if (!a.hidden) a.last = std::chrono::steady_clock::now();  // the time away is no frame time
  a.engine.log().write(a.hidden ? "page hidden: paused" : "page shown: playing");
  // The same pause and save as the app leaving a phone's screen; a frame still waiting for
  // IndexedDB finishes first (one wait at a time), then saves.
  if (a.hidden && a.inFrame) {
    a.leftInFrame = true;
  } else if (a.hidden) {
    a.lifecycle->leave();
  } else {
    a.lifecycle->comeBack();
  }
  sfPageHidden(a.hidden ? 1 : 0);  // the page suspends the sound and syncs the save folder
  return EM_FALSE;
}

}  // namespace

extern "C" {

/// The game's state as JSON (scene, its hash, every class-wide value, the save records), for
/// the page's debug query `Module.splatfallState()`.
EMSCRIPTEN_KEEPALIVE const char* splatfall_state() {
  if (!theApp) return "{}";
  theApp->stateJson = app::stateJson(theApp->engine, kSavePath);
  return theApp->stateJson.c_str();
}

/// One object of the current scene by name, as JSON: whether it is active in the hierarchy and
/// the states its animator was asked to play, for `Module.splatfallObject(name)`.
EMSCRIPTEN_KEEPALIVE const char* splatfall_object(const char* name) {
  if (!theApp) return "{}";
  sf::Scene* scene = theApp->engine.scenes().current();
  sf::SceneObject* obj = scene ? scene->find(name) : nullptr;
  std::string& out = theApp->stateJson;
  if (!obj) {
    out = "{\"found\": false}";
    return out.c_str();
  }
  out = std::string("{\"found\": true, \"active\": ") + (obj->isActiveInHierarchy() ? "true" : "false");
  // A UI element: whether a tap at its centre reaches it, and that centre in CSS pixels.
  const auto* ui = obj->get<sf::UiElement>();
  auto* canvas = scene->findSystem<sf::UiSystem>();
  if (ui && canvas) {
    const glm::vec2 drawable(theApp->context->drawableSize());
    const glm::vec2 window(theApp->context->windowSize());
    const glm::vec2 at = theApp->session->input().toWindow(ui->rect().center()) * window / drawable;
    out += std::string(", \"onTop\": ") + (canvas->pickCanvas(ui->rect().center()) == obj ? "true" : "false") +
           ", \"center\": [" + sf::formatFloat(at.x) + ", " + sf::formatFloat(at.y) + "]";
  }
  out += ", \"played\": [";
  if (const auto* animator = obj->get<sf::Animator>()) {
    bool first = true;
    for (const std::string& state : animator->playedStates()) {
      out += (first ? "\"" : ", \"") + state + "\"";  // state names are plain identifiers
      first = false;
    }
  }
  out += "]}";
  return out.c_str();
}

}  // extern "C"

int main(int argc, char** argv) {
  app::processStart();
  const std::vector<std::string> args(argv + 1, argv + argc);
  app::ParseResult parsed = app::parseOptions(args);
  if (!parsed.ok()) {
    std::fprintf(stderr, "%s\n", parsed.error.c_str());
    return 2;
  }
  static WebApp instance;  // lives past main(): the browser runs the frames
  theApp = &instance;
  WebApp& a = instance;
  a.options = parsed.options;
  a.options.headless = false;
  if (!a.options.savePath) a.options.savePath = kSavePath;
  const std::uint64_t seed = app::prepare(a.engine, a.options);
  a.engine.services().set<sf::Vibrator>(std::make_unique<sf::WebVibrator>());
  if (a.options.autoplay) {
    a.session.emplace(a.engine, nullptr,
                      app::Autoplay(app::skillOf(a.options), seed, app::AutoplayGoals{a.options.levels, a.options.losses}));
  } else {
    a.session.emplace(a.engine, nullptr);
  }

  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
  sf::GlContext::Options windowOptions;
  a.context = sf::GlContext::create(windowOptions, a.engine.log());
  if (!a.context) {
    std::fprintf(stderr, "splatfall: no WebGL2 context\n");
    return 1;
  }
  a.graphics = std::make_unique<sf::Graphics>(a.engine.log());
  if (!a.graphics->ready()) {
    std::fprintf(stderr, "splatfall: the graphics did not start\n");
    return 1;
  }
  a.lifecycle.emplace(a.engine);
  const app::AdOverlay* adOverlay = a.session->input().ads();
  a.graphics->setOverlayPainter([adOverlay](sf::UiPainter& painter, const sf::CanvasMapping& mapping) {
    theApp->lifecycle->paint(painter, mapping);
    if (adOverlay) adOverlay->paint(painter, mapping);
  });
  a.events.emplace(*a.session, *a.context, *a.graphics, &*a.lifecycle);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, visibilityChanged);
  a.last = std::chrono::steady_clock::now();
  emscripten_set_main_loop_arg(frame, nullptr, 0, EM_FALSE);
  return 0;
}
