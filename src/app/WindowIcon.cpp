#include "app/WindowIcon.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace app {

namespace {

// How much of a pixel an edge at signed distance `d` (negative inside, in pixels) covers.
float coverage(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

void blend(glm::vec4& pixel, glm::vec3 colour, float alpha) {
  const float a = alpha + pixel.w * (1.0f - alpha);
  if (a <= 0.0f) return;
  const glm::vec3 rgb = (colour * alpha + glm::vec3(pixel) * pixel.w * (1.0f - alpha)) / a;
  pixel = {rgb, a};
}

}  // namespace

sf::RgbaImage windowIcon(int size) {
  sf::RgbaImage image{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size * size * 4), 0)};
  const float s = static_cast<float>(size);
  const glm::vec2 centre{0.5f * s, 0.56f * s};
  const float radius = 0.4f * s;
  const glm::vec2 leaf{0.64f * s, 0.16f * s};
  const glm::vec3 orange{1.0f, 0.55f, 0.1f}, rim{0.85f, 0.33f, 0.05f}, green{0.25f, 0.7f, 0.25f},
      juice{1.0f, 0.85f, 0.4f};
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const glm::vec2 p{x + 0.5f, y + 0.5f};
      glm::vec4 pixel{0.0f};
      // The leaf: an ellipse leaning to the right above the fruit.
      const glm::vec2 q = p - leaf;
      const glm::vec2 r{0.8f * q.x + 0.6f * q.y, -0.6f * q.x + 0.8f * q.y};
      const float leafDistance = (glm::length(r / glm::vec2(0.2f * s, 0.09f * s)) - 1.0f) * 0.09f * s;
      blend(pixel, green, coverage(leafDistance));
      // The fruit, a darker rim, and a light spot up left.
      const float d = glm::length(p - centre) - radius;
      const float shade = std::clamp(-d / (0.18f * s), 0.0f, 1.0f);
      blend(pixel, glm::mix(rim, orange, shade), coverage(d));
      const float spot = glm::length(p - (centre + glm::vec2(-0.15f, -0.15f) * s)) - 0.08f * s;
      blend(pixel, juice, 0.8f * coverage(spot) * coverage(d));
      for (int c = 0; c < 4; ++c) {
        image.pixels[static_cast<std::size_t>((y * size + x) * 4 + c)] = static_cast<std::uint8_t>(
            std::lround(std::clamp(pixel[c], 0.0f, 1.0f) * 255.0f));
      }
    }
  }
  return image;
}

}  // namespace app
