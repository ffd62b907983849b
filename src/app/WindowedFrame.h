#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/EventPump.h"

namespace sf {
class GlContext;
class Graphics;
}  // namespace sf

namespace app {

class Run;

/// A run in a window (on the desktop, or the browser's canvas): the GL context, the graphics
/// with the paused screen and the ads drawn over the game, the event pump; and the one frame
/// every windowed program runs, whoever drives the loop.
class WindowedFrame {
 public:
  struct Settings {
    /// A screenshot run: `--frames` or `--seconds` of game time at a fixed 1/60 s (or `--dt`),
    /// by default 1 s after the main scene is up, then `Step::Shot`; no vsync, and no focus
    /// change may hold it.
    bool screenshot = false;
    /// The window's own events hold the game (an SDL event watch) and a minimised window blocks
    /// the frame; false where the program drives the lifecycle itself (a page's visibility).
    bool watchWindow = true;
    /// Swaps the window's buffers after each frame; false where the browser shows the canvas
    /// on its own (SDL's swap there would yield to the browser in the middle of the frame).
    bool swap = true;
    /// A desktop window (not a screenshot's): fitted to the display, with the game's icon.
    bool desktop = false;
    /// The settings file the window's size and place are read from at the start and written
    /// back to at the end (see `WindowPlacement`); empty: neither.
    std::string placementFile;
    /// Called once, after the first frame is drawn, with the milliseconds since the process started.
    std::function<void(std::int32_t ms)> firstFrameDrawn;
  };

  enum class Step {
    Going,  ///< drawn and shown; the run goes on
    Shot,   ///< the screenshot's frame is drawn and not yet shown: read it back now
    Over,   ///< the run is over (see `frame`)
  };

  /// Opens the window for `run` and watches it as `settings` say; nullptr (with the reason
  /// on stderr) when there is no GL ES 3.0 context or the graphics did not start.
  [[nodiscard]] static std::unique_ptr<WindowedFrame> open(Run& run, Settings settings);
  struct Token {
    explicit Token() = default;
  };
  /// Use `open`.
  WindowedFrame(Token, Run& run, Settings settings, std::unique_ptr<sf::GlContext> context,
                std::unique_ptr<sf::Graphics> graphics);
  ~WindowedFrame();
  WindowedFrame(const WindowedFrame&) = delete;
  WindowedFrame& operator=(const WindowedFrame&) = delete;

  /// One frame: the queued events, the engine's view of the drawable, the frame time (the
  /// real time since the last frame unless `--dt` or a screenshot fixes it), the engine's frame
  /// with the session around it unless the lifecycle holds the game, the drawing, the swap, and
  /// once the line "first frame drawn after N ms". Over when the window closed, the session is
  /// done, the game quit, or (outside a screenshot) `--frames` or `--seconds` of game time ran.
  Step frame();
  /// Starts the next frame time from now: the time away is no frame time.
  void restartClock() { last_ = Clock::now(); }

  [[nodiscard]] sf::GlContext& context() { return *context_; }
  [[nodiscard]] sf::Graphics& graphics() { return *graphics_; }

 private:
  using Clock = std::chrono::steady_clock;
  [[nodiscard]] bool runOver() const;
  [[nodiscard]] bool shotDue();

  Run& run_;
  Settings settings_;
  std::unique_ptr<sf::GlContext> context_;
  std::unique_ptr<sf::Graphics> graphics_;
  EventPump events_;
  bool fixedFrames_;
  float fixedDt_;
  std::optional<std::int64_t> shotFrames_;   // given by the command line
  std::optional<std::int64_t> mainSceneAt_;  // the frame the main scene was first up
  std::int64_t frames_ = 0;
  Clock::time_point last_;
  bool firstFrameDrawn_ = false;
};

}  // namespace app
