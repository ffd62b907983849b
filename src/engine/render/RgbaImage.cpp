/*
 * Reads single pixels from a packed 8-bit RGBA buffer and encodes the whole buffer as a PNG
 * through stb_image_write, whose implementation is compiled into this unit.
 */
#include "engine/render/RgbaImage.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace sf {

glm::vec4 RgbaImage::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return glm::vec4(0.0f);
  // Four bytes per pixel, rows packed: in a 10-wide picture (2, 1) starts at byte 48.
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
                        4;
  return glm::vec4(pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]) / 255.0f;
}

bool RgbaImage::writePng(const std::string& path) const {
  if (empty()) return false;
  return stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) != 0;
}

}  // namespace sf
