#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <glm/vec2.hpp>

#include "engine/render/RgbaImage.h"

struct SDL_Window;

namespace sf {

class Log;

/// An SDL window with a current OpenGL ES 3.0 context (the same API as on phones). Under
/// SDL_VIDEODRIVER=offscreen it needs no display.
class GlContext {
 public:
  struct Options {
    std::string title = "Splatfall";
    glm::ivec2 size{540, 960};
    /// Where the window's top left goes; centred when unset or off every display.
    std::optional<glm::ivec2> position;
    /// Shrinks `size` (its shape kept) to fit the usable area of the display it opens on.
    bool fitDisplay = false;
    bool visible = true;
    bool resizable = true;
    bool vsync = true;
  };

  /// Opens the window and context; nullptr (with the reason logged) when that fails.
  [[nodiscard]] static std::unique_ptr<GlContext> create(const Options& options, Log& log);
  struct Token {};
  explicit GlContext(Token) {}
  ~GlContext();
  GlContext(const GlContext&) = delete;
  GlContext& operator=(const GlContext&) = delete;

  [[nodiscard]] SDL_Window* window() const { return window_; }
  /// The window's size in screen points (what mouse events report).
  [[nodiscard]] glm::ivec2 windowSize() const;
  /// The framebuffer's size in pixels (larger than the window on high-DPI screens).
  [[nodiscard]] glm::ivec2 drawableSize() const;
  /// Where the framebuffer's size comes from when SDL cannot know it: a page that sizes its
  /// canvas itself (SDL takes the CSS size times the device pixel ratio). Empty: SDL's.
  void setDrawableSize(std::function<glm::ivec2()> size) { drawableSize_ = std::move(size); }
  /// Shows the frame just drawn.
  void swap();
  /// Switches between the window and a borderless window covering its display. Done by hand
  /// rather than by asking the window manager, so it behaves the same with a minimal one or none.
  void toggleFullscreen();
  /// Whether the window covers its display (toggleFullscreen).
  [[nodiscard]] bool fullscreen() const { return windowed_.has_value(); }
  /// The window's top left on the desktop, in screen points.
  [[nodiscard]] glm::ivec2 windowPosition() const;
  /// Whether the window is fullscreen, maximised or minimised (a size not to remember).
  [[nodiscard]] bool windowStateIsSpecial() const;
  /// The picture the window manager shows for the window.
  void setIcon(const RgbaImage& icon);

 private:
  struct Placement {
    glm::ivec2 position;
    glm::ivec2 size;
  };

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::optional<Placement> windowed_;  // where the window was before it covered the display
  std::function<glm::ivec2()> drawableSize_;
};

/// `size` scaled down, its shape kept, so that it fits in `usable` with a small margin; as it is
/// when it fits already.
[[nodiscard]] glm::ivec2 fitWindow(glm::ivec2 size, glm::ivec2 usable);

}  // namespace sf
