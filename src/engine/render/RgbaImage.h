#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

namespace sf {

/// An 8-bit RGBA picture, rows from the top.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  [[nodiscard]] bool empty() const { return width <= 0 || height <= 0; }
  /// The pixel at (x, y) from the top left, as 0..1 floats; black outside the picture.
  [[nodiscard]] glm::vec4 at(int x, int y) const;
  /// Writes the picture as a PNG file; false when the file cannot be written.
  [[nodiscard]] bool writePng(const std::string& path) const;
};

}  // namespace sf
