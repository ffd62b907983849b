#pragma once
#include <memory>

#include <glm/vec2.hpp>

#include "engine/gl/GlContext.h"
#include "engine/gl/Graphics.h"
#include "engine/render/RgbaImage.h"

namespace sf {

class Engine;
class Log;

/// Tells the engine the window size (pixels) and the letterboxed viewport drawn inside it,
/// so pointer rays and UI hits match what is drawn.
void setWindowView(Engine& engine, glm::ivec2 windowPixels);

/// Renders frames without showing a window (tests, screenshots, benchmarks): a hidden
/// window's GL ES context and a `Graphics`.
class OffscreenRenderer {
 public:
  /// nullptr (reason logged) when no GL ES 3.0 context can be had.
  [[nodiscard]] static std::unique_ptr<OffscreenRenderer> create(Log& log);

  /// Draws the engine's current scene into a `size` frame and returns its pixels; the engine
  /// is told that size as its window first.
  [[nodiscard]] RgbaImage render(Engine& engine, glm::ivec2 size);
  [[nodiscard]] Graphics& graphics() { return *graphics_; }

  struct Token {};
  OffscreenRenderer(Token, std::unique_ptr<GlContext> context, Log& log);

 private:
  std::unique_ptr<GlContext> context_;
  std::unique_ptr<Graphics> graphics_;
};

}  // namespace sf
