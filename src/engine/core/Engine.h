#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"

namespace sf {

/// The app-wide engine: time, random, log, input, services and the scene manager, and the
/// frame loop that drives the current scene.
class Engine {
 public:
  explicit Engine(std::uint64_t seed = 1);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  [[nodiscard]] Time& time() { return time_; }
  [[nodiscard]] Random& random() { return random_; }
  [[nodiscard]] Log& log() { return log_; }
  [[nodiscard]] Input& input() { return input_; }
  [[nodiscard]] Services& services() { return services_; }
  [[nodiscard]] SceneManager& scenes() { return scenes_; }
  /// The loaded scene; only valid once a load has taken effect.
  [[nodiscard]] Scene& scene() { return *scenes_.current(); }

  /// Runs one frame of `dt` seconds (at most Time::kMaxFrameTime): load, input, start-ups,
  /// fixed steps, frame steps, delayed calls and routines, removals. While paused only a
  /// pending load happens.
  void frame(float dt);
  /// Runs `framesFor(seconds, dt)` frames of `dt` (tests, headless runs); stops on a quit request.
  void run(float seconds, float dt);
  /// How many frames of `dt` make `seconds` (the nearest count, halves rounded down; never negative).
  [[nodiscard]] static std::int64_t framesFor(float seconds, float dt);

  /// While paused (an ad covers the game) game time stands still: no steps, calls wait.
  void setPaused(bool paused) { paused_ = paused; }
  [[nodiscard]] bool paused() const { return paused_; }

  /// Adds a callback run at the start of every frame, paused or not, with the real frame
  /// time (services that deliver on the main thread: the ad provider). Returns its id.
  int addTicker(std::function<void(float)> tick);
  /// Removes a ticker; safe from inside a tick (one added during a pass first runs next frame).
  void removeTicker(int id);

  /// Asks the app to end after this frame.
  void requestQuit() { quitRequested_ = true; }
  [[nodiscard]] bool quitRequested() const { return quitRequested_; }
  /// Forgets a quit request, where the program cannot end (a browser's page): the app goes on.
  void cancelQuit() { quitRequested_ = false; }

  /// The window's size in pixels (headless: the 1080x1920 reference frame).
  [[nodiscard]] glm::vec2 windowSize() const { return windowSize_; }
  void setWindowSize(glm::vec2 size) { windowSize_ = size; }
  /// Where the game view is drawn inside the window: x, y, width, height in pixels.
  [[nodiscard]] glm::vec4 viewport() const { return viewport_; }
  void setViewport(glm::vec4 v) { viewport_ = v; }

 private:
  void dispatchInput(Scene& scene);
  void runTickers(float dt);

  Time time_;
  Random random_;
  Log log_;
  Input input_;
  Services services_;
  SceneManager scenes_;
  bool paused_ = false;
  bool quitRequested_ = false;
  glm::vec2 windowSize_{1080.0f, 1920.0f};
  glm::vec4 viewport_{0.0f, 0.0f, 1080.0f, 1920.0f};
  std::vector<std::pair<std::int32_t, ObjRef>> pressTargets_;
  struct Ticker {
    int id;
    std::function<void(float)> tick;
    bool removed = false;
  };
  std::vector<Ticker> tickers_;
  std::vector<Ticker> addedTickers_;  // added while tickers run; they join after the pass
  bool ticking_ = false;
  int nextTicker_ = 1;
};

}  // namespace sf
