/*
 * Renders the gun models off screen and judges the pictures by the mean colour of small pixel
 * patches. World positions are turned into pixels with the scene's main camera, so a patch can be
 * read where a gun body or a muzzle flash should appear. One test compares the six models
 * pairwise, the other fires the left gun on a dressed field and looks for the flash. Both also
 * write PNG files under /tmp for viewing by eye, and both need a GL context.
 */
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "content/field/Field.h"
#include "content/guns/GunModels.h"
#include "content/guns/Guns.h"
#include "content/meshes/MeshLibrary.h"
#include "engine/core/Camera.h"
#include "engine/core/Scene.h"
#include "engine/gl/OffscreenRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/render/RenderSettings.h"
#include "game/effects/explosion.h"
#include "game/shooting/controller1.h"
#include "game/shooting/controller2.h"
#include "support/GameFixture.h"

namespace {

using content::guns::kModels;
using sftest::GameFixture;

// Pixel lookups go through project(), which scales by the engine's viewport, so they hold only
// while that viewport agrees with this size.
constexpr glm::ivec2 kSize{720, 1280};

// Where model n of the line-up stands: two columns, three rows.
glm::vec3 lineupSpot(std::size_t n) {
  // The integer division picks the row: model 3 lands in the right column, x 1.3, and in row 1, y
  // 0.
  return {n % 2 == 0 ? -1.5f : 1.3f, 3.0f - 3.0f * static_cast<float>(n / 2), 0.0f};
}

void camera(sf::Scene& scene) {
  auto& cam = scene.create("Main Camera");
  cam.setPosition({0.0f, 0.0f, 14.7f});
  cam.add<sf::Camera>();
}

// Side by side, `a` on the left.
sf::RgbaImage beside(const sf::RgbaImage& a, const sf::RgbaImage& b) {
  sf::RgbaImage out;
  out.width = a.width + b.width;
  out.height = std::max(a.height, b.height);
  // Starts out opaque white, so rows below the shorter picture stay white instead of transparent.
  out.pixels.assign(static_cast<std::size_t>(out.width * out.height * 4), 255);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      const sf::RgbaImage& src = x < a.width ? a : b;
      // Columns past the first picture count from the second one's own left edge: with a 720 wide,
      // x 725 reads column 5 of b.
      const int sx = x < a.width ? x : x - a.width;
      if (y >= src.height) continue;
      for (int c = 0; c < 4; ++c) {
        out.pixels[static_cast<std::size_t>((y * out.width + x) * 4 + c)] =
            src.pixels[static_cast<std::size_t>((y * src.width + sx) * 4 + c)];
      }
    }
  }
  return out;
}

// Averages a square of 2 * half + 1 pixels a side, so half 5 covers 121 pixels and half 1 covers
// 9. The coordinates are not clamped: centre must lie at least half pixels inside the picture.
glm::vec3 meanColor(const sf::RgbaImage& img, glm::ivec2 centre, int half) {
  glm::vec3 sum(0.0f);
  int n = 0;
  for (int y = centre.y - half; y <= centre.y + half; ++y) {
    for (int x = centre.x - half; x <= centre.x + half; ++x) {
      sum += glm::vec3(img.at(x, y));
      ++n;
    }
  }
  return sum / static_cast<float>(n);
}

struct Pictures : ::testing::Test {
  // Declared before the renderer so that it is destroyed after it; the renderer was created with
  // this engine's log.
  GameFixture f;
  std::unique_ptr<sf::OffscreenRenderer> renderer;

  void SetUp() override {
    // The final 0 keeps a driver already chosen in the environment. It has to be set before the
    // renderer is created.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    renderer = sf::OffscreenRenderer::create(f.engine.log());
    content::registerMeshes();
    content::guns::registerGunAssets();
  }

  // Needs a main camera in the scene, so camera() must have run in the build. The fractions of a
  // pixel are cut off.
  glm::ivec2 project(glm::vec3 world) {
    const glm::vec2 p = sf::Camera::main(f.scene())->worldToScreen(world, f.engine.viewport());
    return {static_cast<int>(p.x), static_cast<int>(p.y)};
  }

  // The six models large, two columns and three rows.
  sf::RgbaImage lineup() {
    // Adds to whatever the current scene holds, so callers start from a fresh one.
    f.build([&] {
      camera(f.scene());
      f.scene().system<sf::RenderSettings>().sky = sf::Sky::day();
      for (std::size_t n = 0; n < kModels; ++n) {
        auto& spot = f.scene().create(std::string("spot ") + content::guns::kModelNames[n]);
        spot.setPosition(lineupSpot(n));
        spot.setLocalScale(glm::vec3(1.6f));
        content::guns::buildModel(f.scene(), spot, n, content::guns::kModelNames[n]);
      }
    });
    f.frame();
    return renderer->render(f.engine, kSize);
  }
};

// A player tells the six models apart by their main colours at a glance.
TEST_F(Pictures, TheSixModelsDifferAtAGlance) {
  ASSERT_NE(renderer, nullptr) << "no GL ES context (SDL offscreen)";
  const sf::RgbaImage img = lineup();
  ASSERT_FALSE(img.empty());
  ASSERT_TRUE(img.writePng("/tmp/guns-lineup.png"));

  // The body of each model, just above the grip, in its main colour.
  std::vector<glm::vec3> bodies;
  for (std::size_t n = 0; n < kModels; ++n) {
    // The offset is in world units from the model's spot, and the patch is 11 by 11 pixels, so
    // moving or rescaling the line-up also moves what is sampled.
    bodies.push_back(meanColor(img, project(lineupSpot(n) + glm::vec3(0.05f, 0.18f, 0.3f)), 5));
  }
  for (std::size_t a = 0; a < kModels; ++a) {
    for (std::size_t b = a + 1; b < kModels; ++b) {
      EXPECT_GT(glm::distance(bodies[a], bodies[b]), 0.12f)
          << content::guns::kModelNames[a] << " and " << content::guns::kModelNames[b] << " look alike";
    }
  }
}

// Both guns on the field, the left one firing across at a fruit in the right column.
TEST_F(Pictures, TheGunsOnTheFieldWithAMuzzleFlash) {
  ASSERT_NE(renderer, nullptr) << "no GL ES context (SDL offscreen)";
  content::guns::GunParts p;
  for (std::size_t gun : {std::size_t{0}, std::size_t{5}}) {
    f.build([&] {
      camera(f.scene());
      content::buildBackdrop(f.scene());
      content::placeShape(f.scene(), "barrel left", "barrel", content::kToonMaterial, {-1.6f, 4.0f, 0.0f}, {0, 0, -12});
      content::placeShape(f.scene(), "barrel right", "barrel", content::kToonMaterial, {1.6f, 4.0f, 0.0f}, {0, 0, 12});
      content::placeShape(f.scene(), "lemon", "lemon", content::kToonMaterial, {-1.6f, 0.6f, 0.0f});
      p = content::guns::buildGuns(f.scene());
      // Placed after buildGuns because its height comes from the left gun's aim. It carries a
      // collider for the shot to hit, whereas the lemon in the near column is given none here.
      auto& apple = content::placeShape(f.scene(), "apple", "apple", content::kToonMaterial,
                                        {1.6f, p.left.aim->position().y, 0.0f});
      apple.add<sf::Collider>(sf::ColliderShape::sphere(0.36f));
    });
    f.frame();
    // Model 0 is shown from the start, so only another gun needs the swap, and a frame for the
    // rest of the scene to follow it.
    if (gun != 0) {
      p.left.models[0]->deactivate();
      p.left.models[gun]->activate();
      f.frame();
    }
    // The picture is taken with no frame in between, because the flash lasts only a frame or so.
    p.controller1->OnTouch();
    const sf::RgbaImage img = renderer->render(f.engine, kSize);
    ASSERT_FALSE(img.empty());
    const std::string path = "/tmp/guns-field-" + std::to_string(gun) + ".png";
    ASSERT_TRUE(img.writePng(path));
    // The flash shows in the shown model's colour at its muzzle.
    const glm::vec3 flash = meanColor(img, project(p.left.muzzleflash->position()), 1);
    EXPECT_LT(glm::distance(flash, glm::vec3(content::guns::flashColor(gun))), 0.25f) << path;
    // Gives the next picture a fresh scene. The pointers in p belong to the old one from here on,
    // until the next build fills them again.
    f.load("test");
    if (gun == 0) {
      const sf::RgbaImage models = lineup();
      ASSERT_TRUE(beside(models, img).writePng("/tmp/guns.png"));
      f.load("test");
    }
  }
}

}  // namespace
