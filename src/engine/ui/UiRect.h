#pragma once
#include <glm/vec2.hpp>

namespace sf {

/// An axis-aligned rectangle in canvas units (y down): top-left corner and size.
struct UiRect {
  glm::vec2 min{0.0f};
  glm::vec2 size{0.0f};

  /// Bottom-right corner.
  [[nodiscard]] glm::vec2 max() const { return min + size; }
  [[nodiscard]] glm::vec2 center() const { return min + size * 0.5f; }
  /// True when `p` lies inside; the top and left edges belong to the rectangle, the bottom and
  /// right edges to its neighbours, so rectangles that share an edge never both contain a point.
  [[nodiscard]] bool contains(glm::vec2 p) const {
    return p.x >= min.x && p.y >= min.y && p.x < min.x + size.x && p.y < min.y + size.y;
  }
  friend bool operator==(const UiRect&, const UiRect&) = default;
};

}  // namespace sf
