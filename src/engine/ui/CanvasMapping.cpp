/*
 * Fits the fixed-size canvas into a window with one scale and one offset, both set in the
 * constructor; the conversions then apply or invert that pair.
 */
#include "engine/ui/CanvasMapping.h"

#include <algorithm>

namespace sf {

CanvasMapping::CanvasMapping(glm::vec2 windowSize) {
  if (windowSize.x <= 0.0f || windowSize.y <= 0.0f) return;
  // The tighter axis decides: a 1080x960 window gives min(1, 0.5) = 0.5 and origin (270, 0).
  scale_ = std::min(windowSize.x / kCanvasSize.x, windowSize.y / kCanvasSize.y);
  origin_ = (windowSize - kCanvasSize * scale_) * 0.5f;
}

glm::vec4 CanvasMapping::viewport() const {
  return {origin_.x, origin_.y, kCanvasSize.x * scale_, kCanvasSize.y * scale_};
}

glm::vec2 CanvasMapping::windowToCanvas(glm::vec2 windowPos) const {
  // Scale 0 marks an empty window; this avoids the division and returns a point off the canvas.
  if (scale_ <= 0.0f) return {-1.0f, -1.0f};
  return (windowPos - origin_) / scale_;
}

glm::vec2 CanvasMapping::canvasToWindow(glm::vec2 canvasPos) const { return origin_ + canvasPos * scale_; }

UiRect CanvasMapping::canvasToWindow(const UiRect& rect) const {
  return {canvasToWindow(rect.min), rect.size * scale_};
}

bool CanvasMapping::onCanvas(glm::vec2 windowPos) const {
  return scale_ > 0.0f && canvasRect().contains(windowToCanvas(windowPos));
}

}  // namespace sf
