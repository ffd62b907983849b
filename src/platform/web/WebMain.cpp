// The game in a web browser: the same engine, game and content as the desktop build, with the
// frame loop handed to the browser, the canvas as the window, the page's copy into IndexedDB
// under the save folder (saves.js) and the browser's vibration call.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/Options.h"
#include "app/ProcessStart.h"
#include "app/Run.h"
#include "app/WindowedFrame.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TextFormat.h"
#include "engine/gl/GlContext.h"
#include "engine/gl/Graphics.h"
#include "engine/media/Animator.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiSystem.h"
#include "game/save/EarningsSave.h"
#include "harness/StateDump.h"
#include "platform/common/SaveStore.h"

namespace {

// The folder the page fills from IndexedDB before main() runs and copies back (saves.js).
constexpr std::string_view kSaveFolder = "/save/";
constexpr const char* kSavePath = "/save/save.db";

struct WebApp {
  app::Run run;
  std::unique_ptr<app::WindowedFrame> window;
  std::string stateJson;  // kept alive for the page's debug query
  bool hidden = false;
  bool inFrame = false;
  bool leftInFrame = false;    // the page was hidden while a frame waited for IndexedDB
  bool keepsEarnings = false;  // the default save: its coin balance and high score go to the page too
  bool earningsTaken = false;
  bool graphicsLost = false;  // the browser took the WebGL context: no frames until it is back
  bool graphicsBack = false;  // ... and gave it back: the next frame rebuilds the graphics
  game::Earnings kept;        // the values last handed to the page
};

WebApp* theApp = nullptr;

EM_JS(void, sfPageHidden, (int hidden), {
  if (Module['splatfallPageHidden']) Module['splatfallPageHidden'](!!hidden);
});

EM_JS(void, sfGraphicsLost, (), {
  if (Module['splatfallGraphicsLost']) Module['splatfallGraphicsLost']();
});

EM_JS(void, sfGraphicsBack, (int rebuilt), {
  if (Module['splatfallGraphicsBack']) Module['splatfallGraphicsBack'](!!rebuilt);
});

EM_JS(void, sfFirstFrame, (int ms), {
  if (Module['splatfallFirstFrame']) Module['splatfallFirstFrame'](ms);
});

// clang-format off
// The canvas's pixels: its CSS size at the device's pixel ratio, but at most 1.5 pixels a point
// and 1080 across its short side; the browser scales the frame up to the screen. At 1.5 a phone's
// frame is small enough for 2x multisampling and has about half the pixels of 2 a point.
EM_JS(void, sfFitCanvas, (), {
  var c = Module['canvas'];
  var w = c.clientWidth, h = c.clientHeight;
  if (!w || !h) return;
  var ratio = Math.min(window.devicePixelRatio || 1, 1.5, 1080 / Math.min(w, h));
  var pw = Math.round(w * ratio), ph = Math.round(h * ratio);
  if (c.width != pw || c.height != ph) { c.width = pw; c.height = ph; }
});

EM_JS(int, sfStorageInMemory, (), {
  return Module['splatfallSaves'] && Module['splatfallSaves'].mode === 'memory' ? 1 : 0;
});

EM_JS(int, sfKeptEarnings, (std::int32_t* coins, std::int32_t* highscore), {
  var kept = Module['splatfallKeptEarnings']();
  if (!kept) return 0;
  HEAP32[coins >> 2] = kept.coins;
  HEAP32[highscore >> 2] = kept.highscore;
  return 1;
});

EM_JS(void, sfEarned, (std::int32_t coins, std::int32_t highscore), {
  Module['splatfallEarned'](coins, highscore);
});

EM_JS(void, sfStopped, (int code), {
  Module['splatfallStopped'](code);
});

EM_JS(void, sfQuitAsked, (), {
  Module['splatfallBanner']('splatfall-quit', 'Your progress is saved: close the tab to quit.', 4);
});

EM_JS(void, sfNoGraphics, (), {
  Module['splatfallNoGraphicsPage']();
});
// clang-format on

int stopped(int code) {
  sfStopped(code);
  return code;
}

// The browser's own copy of the coin balance and high score, written whenever they change: a
// tab can close before the store's copy of them is done. The next start takes it in first.
void takeKeptEarnings(WebApp& a) {
  a.earningsTaken = true;
  game::Earnings kept;
  auto* store = a.run.engine().services().find<sf::SaveStore>();
  if (!a.keepsEarnings || !store || !sfKeptEarnings(&kept.coins, &kept.highscore)) return;
  (void)game::takeEarnings(*store, kept, a.run.engine().log());
}

void keepEarnings(WebApp& a) {
  const game::Earnings now = game::earningsInMemory();
  if (!a.keepsEarnings || now == a.kept || !game::earningsLoaded(a.run.engine())) return;
  a.kept = now;
  sfEarned(now.coins, now.highscore);
}

// What the page cannot do: it is the game's window, it plays until it is closed, and it has
// no files of the player's but its save folder.
std::optional<std::string> refusedInBrowser(const app::Options& o) {
  const std::pair<bool, const char*> refused[] = {
      {o.headless, "--headless is not available in the browser (the page is the game's window)"},
      {o.seconds.has_value(), "--seconds is not available in the browser (the page plays until it is closed)"},
      {o.frames.has_value(), "--frames is not available in the browser (the page plays until it is closed)"},
      {o.screenshot.has_value(), "--screenshot is not available in the browser (it writes no files)"},
      {o.record.has_value(), "--record is not available in the browser (it writes no files)"},
      {o.replay.has_value(), "--replay is not available in the browser (it reads no files)"},
      {o.dumpState.has_value(), "--dump-state is not available in the browser (it writes no files)"},
      {o.stats.has_value(), "--stats is not available in the browser (it writes no files)"},
      {o.log.has_value(), "--log is not available in the browser (it writes no files)"},
      {o.balance.has_value(), "--balance is not available in the browser (it reads no files)"},
  };
  for (const auto& [given, line] : refused) {
    if (given) return std::string("splatfall: ") + line;
  }
  if (o.savePath && *o.savePath != sf::SaveStore::kInMemory) {
    const std::string_view name =
        std::string_view(*o.savePath).substr(std::min(o.savePath->size(), kSaveFolder.size()));
    if (!o.savePath->starts_with(kSaveFolder) || name.empty() || name.front() == '.' ||
        name.find('/') != std::string_view::npos) {
      return "splatfall: --save: the browser keeps saves in its save folder only: " + std::string(kSaveFolder) +
             "NAME or :memory:, not " + sf::quoteForLog(*o.savePath);
    }
  }
  return std::nullopt;
}

// The context is back with none of its objects: the graphics make theirs again, and the game
// waits on its paused screen for the player.
void restoreGraphics(WebApp& a) {
  a.graphicsBack = false;
  sf::Log& log = a.run.engine().log();
  const auto start = std::chrono::steady_clock::now();
  if (!a.window->graphics().rebuild()) {
    log.write("graphics back, but they did not build again: stopped");
    sfGraphicsBack(0);
    return;
  }
  a.graphicsLost = false;
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  log.write("graphics back: rebuilt in " + sf::formatInt(static_cast<std::int64_t>(ms.count())) + " ms");
  a.window->restartClock();
  if (!a.hidden) a.run.lifecycle().comeBack();
  sfGraphicsBack(1);
}

void frame(void*) {
  WebApp& a = *theApp;
  // A frame that waits for IndexedDB (a save) is still running: the browser's next tick skips.
  if (a.inFrame || a.hidden) return;
  if (a.graphicsLost && a.graphicsBack) restoreGraphics(a);
  if (a.graphicsLost) return;
  a.inFrame = true;
  sfFitCanvas();
  if (!a.earningsTaken) takeKeptEarnings(a);
  const app::WindowedFrame::Step step = a.window->frame();
  keepEarnings(a);
  sf::Engine& engine = a.run.engine();
  if (step == app::WindowedFrame::Step::Over && engine.quitRequested() && !a.run.session().done()) {
    // A page cannot close its tab: QUIT saves as the desktop's does and the game stays at the menu.
    engine.cancelQuit();
    a.run.lifecycle().quit();
    engine.log().write("quit: the page stays at the menu (closing the tab ends the game)");
    sfQuitAsked();
  } else if (step == app::WindowedFrame::Step::Over) {
    // The autoplay reached its goal or the player quit: the page keeps the last frame.
    a.run.engine().log().write("run over");
    emscripten_cancel_main_loop();
    (void)a.run.finish(0);
  }
  a.inFrame = false;
  if (a.leftInFrame) {
    a.leftInFrame = false;
    a.run.lifecycle().leave();
  }
}

EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  WebApp& a = *theApp;
  a.hidden = e->hidden != 0;
  if (!a.hidden) a.window->restartClock();  // the time away is no frame time
  a.run.engine().log().write(a.hidden ? "page hidden: paused" : "page shown: playing");
  // The same pause and save as the app leaving a phone's screen; a frame still waiting for
  // IndexedDB finishes first (one wait at a time), then saves.
  if (a.hidden && a.inFrame) {
    a.leftInFrame = true;
  } else if (a.hidden) {
    a.run.lifecycle().leave();
  } else {
    a.run.lifecycle().comeBack();
  }
  sfPageHidden(a.hidden ? 1 : 0);  // the page suspends the sound and syncs the save folder
  return EM_FALSE;
}

// Returning true keeps the browser's default (dropping the context for good) from happening.
EM_BOOL graphicsLost(int, const void*, void*) {
  WebApp& a = *theApp;
  a.graphicsLost = true;
  a.graphicsBack = false;
  a.run.engine().log().write("graphics lost: paused until the browser gives them back");
  if (a.inFrame) {
    a.leftInFrame = true;
  } else {
    a.run.lifecycle().leave();
  }
  sfGraphicsLost();
  return EM_TRUE;
}

EM_BOOL graphicsRestored(int, const void*, void*) {
  theApp->graphicsBack = true;
  return EM_TRUE;
}

}  // namespace

extern "C" {

/// The game's state as JSON (scene, its hash, every class-wide value, the save records), for
/// the page's debug query `Module.splatfallState()`.
EMSCRIPTEN_KEEPALIVE const char* splatfall_state() {
  if (!theApp) return "{}";
  theApp->stateJson = app::stateJson(theApp->run.engine(), kSavePath);
  return theApp->stateJson.c_str();
}

/// One object of the current scene by name, as JSON: whether it is active in the hierarchy and
/// the states its animator was asked to play, for `Module.splatfallObject(name)`.
EMSCRIPTEN_KEEPALIVE const char* splatfall_object(const char* name) {
  if (!theApp) return "{}";
  sf::Scene* scene = theApp->run.engine().scenes().current();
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
    const glm::vec2 drawable(theApp->window->context().drawableSize());
    const glm::vec2 window(theApp->window->context().windowSize());
    const glm::vec2 at = theApp->run.session().input().toWindow(ui->rect().center()) * window / drawable;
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
  app::Options options;
  if (const std::optional<int> code = app::Run::readCommandLine(argc, argv, options)) return stopped(*code);
  if (const std::optional<std::string> refusal = refusedInBrowser(options)) {
    std::fprintf(stderr, "%s\n", refusal->c_str());
    return stopped(2);
  }
  static WebApp instance;  // lives past main(): the browser runs the frames
  theApp = &instance;
  WebApp& a = instance;
  if (!options.savePath && sfStorageInMemory()) {
    options.savePath = std::string(sf::SaveStore::kInMemory);
    a.run.engine().log().write("save store: the browser gives the page no storage; progress is kept in memory only");
  }
  a.keepsEarnings = !options.savePath || *options.savePath == kSavePath;
  // A tab's files are its own copy of IndexedDB: a lock beside the save file would see no other
  // tab. The page's Web Lock gives the save to one tab (saves.js).
  if (const std::optional<int> code = a.run.open(options,
                                                 {.defaultSave = kSavePath, .lockSave = false, .soundThread = false})) {
    return stopped(*code);
  }

  SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
  app::WindowedFrame::Settings settings;
  settings.watchWindow = false;  // the page's visibility holds the game (visibilityChanged)
  settings.swap = false;
  settings.firstFrameDrawn = [](std::int32_t ms) { sfFirstFrame(static_cast<int>(ms)); };
  a.window = app::WindowedFrame::open(a.run, std::move(settings));
  if (!a.window) {
    sfNoGraphics();
    return 1;
  }
  // The page sizes the canvas (sfFitCanvas); SDL would take its CSS size times the pixel ratio.
  a.window->context().setDrawableSize([] {
    int w = 0, h = 0;
    emscripten_get_canvas_element_size("#canvas", &w, &h);
    return glm::ivec2(w, h);
  });
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, visibilityChanged);
  emscripten_set_webglcontextlost_callback("#canvas", nullptr, EM_FALSE, graphicsLost);
  emscripten_set_webglcontextrestored_callback("#canvas", nullptr, EM_FALSE, graphicsRestored);
  a.window->restartClock();
  emscripten_set_main_loop_arg(frame, nullptr, 0, EM_FALSE);
  return 0;
}
