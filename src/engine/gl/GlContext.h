#pragma once
#include <memory>
#include <string>

#include <glm/vec2.hpp>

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
  /// Shows the frame just drawn.
  void swap();
  /// Switches between a window and desktop fullscreen.
  void toggleFullscreen();

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace sf
