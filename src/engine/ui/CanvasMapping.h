#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/UiRect.h"

namespace sf {

/// How the UI canvas lies in the window. The canvas is a portrait reference frame of
/// 1080x1920 units, origin top left, y down (like window pixels). It is scaled uniformly to
/// the largest size that fits the window and centred; the rest of the window is bars.
class CanvasMapping {
 public:
  static constexpr glm::vec2 kCanvasSize{1080.0f, 1920.0f};

  /// The mapping for a window of `windowSize` pixels; an empty window maps nothing.
  explicit CanvasMapping(glm::vec2 windowSize);

  /// Window pixels per canvas unit (0 for an empty window).
  [[nodiscard]] float scale() const { return scale_; }
  /// Window pixel of the canvas's top-left corner.
  [[nodiscard]] glm::vec2 origin() const { return origin_; }
  /// Where the canvas is drawn inside the window: x, y, width, height in pixels (y down).
  [[nodiscard]] glm::vec4 viewport() const;
  /// Canvas point under a window pixel; may lie outside the canvas (in the bars).
  [[nodiscard]] glm::vec2 windowToCanvas(glm::vec2 windowPos) const;
  /// Window pixel of a canvas point.
  [[nodiscard]] glm::vec2 canvasToWindow(glm::vec2 canvasPos) const;
  /// A canvas rectangle in window pixels (origin top left).
  [[nodiscard]] UiRect canvasToWindow(const UiRect& rect) const;
  /// True when a window pixel lies on the canvas (not in a bar, window not empty).
  [[nodiscard]] bool onCanvas(glm::vec2 windowPos) const;

  /// The whole canvas as a rectangle in canvas units.
  [[nodiscard]] static UiRect canvasRect() { return {{0.0f, 0.0f}, kCanvasSize}; }

 private:
  float scale_ = 0.0f;
  glm::vec2 origin_{0.0f};
};

}  // namespace sf
