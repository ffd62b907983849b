#pragma once
#include <cstdlib>
#include <functional>
#include <memory>

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "content/meshes/MeshLibrary.h"
#include "engine/core/Camera.h"
#include "engine/gl/OffscreenRenderer.h"
#include "engine/render/Renderer.h"
#include "support/EngineFixture.h"

namespace sftest {

/// An engine with an empty scene and a real offscreen GL ES context (Mesa), the game's
/// meshes registered and the game's camera in place.
struct RenderFixture : EngineFixture {
  std::unique_ptr<sf::OffscreenRenderer> renderer;

  RenderFixture() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    renderer = sf::OffscreenRenderer::create(engine.log());
    content::registerMeshes();
    auto& cam = add("Main Camera");
    cam.setPosition({0.0f, 0.0f, 14.7f});
    cam.add<sf::Camera>();
  }

  /// An object drawing a registered mesh with a registered material.
  sf::SceneObject& shape(const char* name, const char* mesh, const char* material, glm::vec3 position,
                         glm::vec3 scale = glm::vec3(1.0f)) {
    auto& obj = add(name);
    obj.setPosition(position);
    obj.setLocalScale(scale);
    obj.add<sf::Renderer>(content::mesh(mesh), content::material(material));
    return obj;
  }

  /// Renders the current scene into a frame of `size` pixels.
  sf::RgbaImage render(glm::ivec2 size = {540, 960}) { return renderer->render(engine, size); }

  /// The window pixel a world point is drawn at (after a render told the engine its window).
  glm::ivec2 project(glm::vec3 world) {
    const glm::vec2 p = sf::Camera::main(scene())->worldToScreen(world, engine.viewport());
    return {static_cast<int>(p.x), static_cast<int>(p.y)};
  }
};

/// Hue in degrees (0..360) of an RGB colour; -1 for greys.
inline float hueOf(glm::vec4 c) {
  const float mx = std::max({c.x, c.y, c.z});
  const float mn = std::min({c.x, c.y, c.z});
  const float d = mx - mn;
  if (d < 0.08f) return -1.0f;
  float h = 0.0f;
  if (mx == c.x) {
    h = std::fmod((c.y - c.z) / d + 6.0f, 6.0f);
  } else if (mx == c.y) {
    h = (c.z - c.x) / d + 2.0f;
  } else {
    h = (c.x - c.y) / d + 4.0f;
  }
  return h * 60.0f;
}

/// Distance between two hues on the colour wheel, in degrees.
inline float hueDistance(float a, float b) {
  const float d = std::fabs(a - b);
  return std::min(d, 360.0f - d);
}

/// How many pixels of the rectangle (x, y, w, h) satisfy `test`.
inline int countPixels(const sf::RgbaImage& img, glm::ivec4 rect, const std::function<bool(glm::vec4)>& test) {
  int n = 0;
  for (int y = rect.y; y < rect.y + rect.w; ++y) {
    for (int x = rect.x; x < rect.x + rect.z; ++x) n += test(img.at(x, y)) ? 1 : 0;
  }
  return n;
}

}  // namespace sftest

#define REQUIRE_GL(fixture)                                                      \
  do {                                                                           \
    if (!(fixture).renderer) GTEST_FAIL() << "no GL ES context (SDL offscreen)"; \
  } while (0)
