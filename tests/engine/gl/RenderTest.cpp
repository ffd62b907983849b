/*
 * Draws small scenes through an offscreen GL ES context and judges the frames by their pixels.
 * Each test builds its own RenderFixture, stops at REQUIRE_GL if there is no context, places
 * objects made from the shared test assets or UI widgets, renders, and samples the image.
 * project() turns a world point into the pixel to sample; it reads the viewport that a render set,
 * so it has to come after one. Shaded surfaces are judged by hue or brightness with wide margins,
 * and exact pixels are compared only between two copies of the same picture.
 */
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/gl/RenderFixture.h"
#include "engine/media/ParticleEmitter.h"
#include "engine/render/ModelPicture.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Tracers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/UiElement.h"

namespace sftest {
namespace {

// Meshes and materials of these tests, registered once in the app-wide libraries.
struct TestAssets {
  sf::MeshHandle sphere, box, quad;
  sf::MaterialHandle red, blue, green, glass;
  // One Material is altered and registered again for each colour, so whatever is not set again
  // carries over. Glass comes last because its half opacity and missing rim would otherwise pass
  // on to the opaque materials.
  TestAssets() {
    sphere = sf::meshes().add("test sphere", sf::primitives::sphere(0.8f));
    box = sf::meshes().add("test box", sf::primitives::roundedBox(glm::vec3(1.4f), 0.2f));
    quad = sf::meshes().add("test quad", sf::primitives::quad({3.0f, 3.0f}));
    sf::Material m;
    m.color = {0.9f, 0.1f, 0.1f};
    red = sf::materials().add("test red", m);
    m.color = {0.15f, 0.3f, 1.0f};
    blue = sf::materials().add("test blue", m);
    m.color = {0.1f, 0.85f, 0.2f};
    green = sf::materials().add("test green", m);
    m.color = {0.2f, 0.4f, 1.0f};
    m.opacity = 0.5f;
    m.rim = 0.0f;
    glass = sf::materials().add("test glass", m);
  }
};
// The static is built at the first call, not at program start, and later tests get the same
// handles.
const TestAssets& assets() {
  static const TestAssets a;
  return a;
}

// Takes handles where the fixture's shape() takes registered names, and returns the object so that
// a test can scale or reparent it.
sf::SceneObject& place(RenderFixture& f, const char* name, sf::MeshHandle mesh, sf::MaterialHandle mat, glm::vec3 pos) {
  auto& obj = f.add(name);
  obj.setPosition(pos);
  obj.add<sf::Renderer>(mesh, mat);
  return obj;
}

// Each channel has to be within the tolerance on its own, so an error in one cannot be averaged
// away by the others; alpha is ignored.
bool near(glm::vec4 a, glm::vec3 b, float tolerance) {
  return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance && std::abs(a.z - b.z) <= tolerance;
}

// Row 0 is the top of the image. The image must not be empty, as the sum is divided by its width.
glm::vec4 rowAverage(const sf::RgbaImage& img, int y) {
  glm::vec4 sum(0.0f);
  for (int x = 0; x < img.width; ++x) sum += img.at(x, y);
  return sum / static_cast<float>(img.width);
}

// A plain mean without weights for the eye: the label colour (0.17, 0.17, 0.23) gives 0.19, well
// under the 0.35 that the tests count as dark.
float brightness(glm::vec4 c) { return (c.x + c.y + c.z) / 3.0f; }

TEST(Render, ShapesShowTheirHueWhereTheyProjectAndLabelsShowText) {
  RenderFixture f;
  REQUIRE_GL(f);
  place(f, "sphere", assets().sphere, assets().red, {-1.3f, 1.5f, 0.0f});
  place(f, "box", assets().box, assets().blue, {1.3f, 1.5f, 0.0f});
  auto& panel = f.add("panel");
  panel.add<sf::UiElement>(glm::vec2(0.5f, 0.75f), glm::vec2(800.0f, 200.0f));
  panel.add<sf::Image>(glm::vec4(1.0f), 36.0f);
  auto& text = f.add("label", &panel);
  text.add<sf::UiElement>().stretchToParent();
  text.add<sf::Label>("SCORE 1234", 96.0f, glm::vec4(0.17f, 0.17f, 0.23f, 1.0f));
  f.frame();
  const sf::RgbaImage img = f.render();
  ASSERT_EQ(img.width, 540);
  ASSERT_EQ(img.height, 960);

  const glm::ivec2 s = f.project({-1.3f, 1.5f, 0.0f});
  const glm::ivec2 b = f.project({1.3f, 1.5f, 0.0f});
  // Red lies at hue 0, where the wheel wraps, so a slightly bluish 355 still counts as 5 degrees
  // away.
  EXPECT_LT(hueDistance(hueOf(img.at(s.x, s.y)), 0.0f), 15.0f) << "sphere centre";
  // The box colour (0.15, 0.3, 1.0) has its maximum in blue, so its hue is ((0.15 - 0.3) / 0.85 +
  // 4) * 60, about 229 before shading.
  EXPECT_LT(hueDistance(hueOf(img.at(b.x, b.y)), 225.0f), 20.0f) << "box centre";
  // Toon bands: the lit side of the sphere is brighter than its shadow side.
  EXPECT_GT(brightness(img.at(s.x - 20, s.y - 20)), brightness(img.at(s.x + 20, s.y + 20)) + 0.05f);

  // The panel spans canvas 140..940 x 1340..1540, that is window 70..470 x 670..770.
  const glm::ivec4 panelArea{90, 685, 360, 70};
  // The area is inset from the panel by 20 pixels at the sides and 15 above and below, which keeps
  // its edges out of the count. Smoothed glyph edges between 0.35 and 0.95 count as neither dark
  // nor white.
  const int dark = countPixels(img, panelArea, [](glm::vec4 c) { return brightness(c) < 0.35f; });
  const int white = countPixels(img, panelArea, [](glm::vec4 c) { return brightness(c) > 0.95f; });
  EXPECT_GT(dark, 600) << "glyph pixels";
  EXPECT_GT(white, dark) << "the panel shows between the glyphs";
  // Nothing dark outside the panel at the same height.
  EXPECT_EQ(countPixels(img, {0, 700, 50, 40}, [](glm::vec4 c) { return brightness(c) < 0.35f; }), 0);
}

// What `present` puts in its target is the frame `readPixels` returns: in the window (the same
// colour format, a straight multisampled copy) pixel for pixel, and in a target of another
// format (which takes no multisampled copy, so the frame is resolved first) to its precision.
TEST(Render, APresentedFrameIsTheFrameThatIsReadBack) {
  struct Case {
    const char* name;
    GLenum format;  // 0: the hidden window's own framebuffer
    int tolerance;
  };
  for (const Case c : {Case{"window", 0, 0}, Case{"rgb565_target", GL_RGB565, 8}}) {
    SCOPED_TRACE(c.name);
    RenderFixture f;  // each case the Graphics' first present
    REQUIRE_GL(f);
    place(f, "ball", assets().sphere, assets().red, {-1.5f, 1.0f, 0.0f});
    place(f, "crate", assets().box, assets().blue, {1.5f, -1.0f, 0.0f});
    const glm::ivec2 size{64, 64};  // the hidden window's drawable
    const sf::RgbaImage frame = f.render(size);
    ASSERT_EQ(frame.width, size.x);
    // Framebuffer 0 is the window's own, so the window case leaves both names at 0 and skips the
    // set-up below.
    GLuint colour = 0, target = 0;
    if (c.format) {
      glGenRenderbuffers(1, &colour);
      glBindRenderbuffer(GL_RENDERBUFFER, colour);
      glRenderbufferStorage(GL_RENDERBUFFER, c.format, size.x, size.y);
      glGenFramebuffers(1, &target);
      glBindFramebuffer(GL_FRAMEBUFFER, target);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
      ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    }
    // Nothing in the scene changes between the render above and this call, so both copies must
    // show the same frame.
    f.renderer->graphics().present(target);
    std::vector<std::uint8_t> shown(static_cast<std::size_t>(size.x * size.y) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, shown.data());
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL ignores the name 0 in these deletes, so the window case can run them too.
    glDeleteFramebuffers(1, &target);
    glDeleteRenderbuffers(1, &colour);
    int off = 0;
    for (int y = 0; y < size.y; ++y) {
      for (int x = 0; x < size.x; ++x) {
        // For a 64 pixel high frame, image row 0 is read from GL row 63, at byte 63 * 64 * 4 =
        // 16128.
        const std::size_t w = (static_cast<std::size_t>(size.y - 1 - y) * size.x + x) * 4;  // GL rows bottom up
        const std::size_t i = (static_cast<std::size_t>(y) * size.x + x) * 4;
        // Counts channels, not pixels, and leaves out alpha, which RGB565 does not store. Five
        // bits give steps of 255 / 31, about 8, which is where the second case's tolerance comes
        // from. The bytes are promoted to int before the subtraction, so it cannot wrap.
        for (int ch = 0; ch < 3; ++ch) off += std::abs(shown[w + ch] - frame.pixels[i + ch]) > c.tolerance ? 1 : 0;
      }
    }
    EXPECT_EQ(off, 0);
  }
}

TEST(Render, AnEmptySceneShowsItsSkyGradient) {
  struct Case {
    const char* name;
    sf::Sky sky;
  };
  sf::Sky custom;
  custom.top = {0.1f, 0.8f, 0.2f};
  custom.bottom = {0.9f, 0.1f, 0.7f};
  const Case cases[] = {{"day", sf::Sky::day()}, {"night", sf::Sky::night()}, {"custom", custom}};
  RenderFixture f;
  REQUIRE_GL(f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture, so each render must pick up a sky that was changed after the
    // one before.
    f.scene().system<sf::RenderSettings>().sky = c.sky;
    // 270 by 480 has the shape of the 1080 by 1920 canvas, so no bars cover the sky.
    const sf::RgbaImage img = f.render({270, 480});
    EXPECT_TRUE(near(rowAverage(img, 0), c.sky.top, 0.03f));
    EXPECT_TRUE(near(rowAverage(img, img.height - 1), c.sky.bottom, 0.03f));
    // Halfway down, the gradient should be the mean of its ends: for the custom sky (0.5, 0.45,
    // 0.45).
    EXPECT_TRUE(near(rowAverage(img, img.height / 2), (c.sky.top + c.sky.bottom) * 0.5f, 0.05f));
  }
}

TEST(Render, CopiesOfAMeshWithOneMaterialDrawInOneCall) {
  struct Case {
    const char* name;
    int materials;
    int meshes;
    int expectedCalls;
  };
  const Case cases[] = {
      {"one mesh, one material", 1, 1, 1}, {"two materials", 2, 1, 2}, {"two meshes, two materials", 2, 2, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RenderFixture f;
    REQUIRE_GL(f);
    // The copies stand in a grid of ten columns and twenty rows.
    for (int i = 0; i < 200; ++i) {
      const glm::vec3 pos(-2.5f + static_cast<float>(i % 10) * 0.55f, -4.5f + static_cast<float>(i / 10) * 0.45f, 0);
      // The mesh changes with each step and the material only after a full round of meshes, so
      // every pair occurs. With two of each, i = 0 to 3 gives red sphere, red box, blue sphere,
      // blue box, hence four calls.
      auto& obj = place(f, "copy", i % c.meshes == 0 ? assets().sphere : assets().box,
                        (i / c.meshes) % c.materials == 0 ? assets().red : assets().blue, pos);
      obj.setLocalScale(glm::vec3(0.2f));
    }
    (void)f.render({270, 480});
    const sf::DrawStats& stats = f.renderer->graphics().stats().draw;
    EXPECT_EQ(stats.drawCalls, 1 + c.expectedCalls) << "the sky, then the copies";
    // The sky adds a draw call but no instance, so this is exactly the number of copies.
    EXPECT_EQ(stats.instances, 200);
  }
}

TEST(Render, AWideWindowIsLetterboxedAndPointerRaysMatchIt) {
  RenderFixture f;
  REQUIRE_GL(f);
  // Both ends of the gradient get the same colour, so one expected value fits any sky pixel.
  f.scene().system<sf::RenderSettings>().sky.top = {0.2f, 0.6f, 1.0f};
  f.scene().system<sf::RenderSettings>().sky.bottom = {0.2f, 0.6f, 1.0f};
  place(f, "sphere", assets().sphere, assets().red, {1.5f, -3.0f, 0.0f});
  auto& corner = f.add("corner");
  corner.add<sf::UiElement>(glm::vec2(0.0f, 0.0f), glm::vec2(200.0f, 200.0f), glm::vec2(0.0f, 0.0f));
  corner.add<sf::Image>(glm::vec4(0.1f, 0.9f, 0.2f, 1.0f));
  f.frame();
  const sf::RgbaImage img = f.render({1920, 1080});
  // The 1080x1920 canvas fits 1080 tall: 607.5 wide, from x = 656.25.
  const glm::vec4 view = f.engine.viewport();
  EXPECT_NEAR(view.x, 656.25f, 0.5f);
  EXPECT_NEAR(view.z, 607.5f, 0.5f);
  const glm::vec3 bar(sf::Graphics::kBarColor);
  const glm::vec3 sky(0.2f, 0.6f, 1.0f);
  // The view ends at 656.25 + 607.5 = 1263.75, so 650 and 1270 lie just outside it on either side,
  // and 5 and 1914 near the window's edges.
  for (int y : {5, 540, 1075}) {
    EXPECT_TRUE(near(img.at(5, y), bar, 0.02f)) << y;
    EXPECT_TRUE(near(img.at(650, y), bar, 0.02f)) << y;
    EXPECT_TRUE(near(img.at(1270, y), bar, 0.02f)) << y;
    EXPECT_TRUE(near(img.at(1914, y), bar, 0.02f)) << y;
  }
  EXPECT_TRUE(near(img.at(960, 540), sky, 0.03f));
  EXPECT_TRUE(near(img.at(1255, 540), sky, 0.03f));
  // The canvas's top-left element sits at the canvas corner, not the window's.
  EXPECT_LT(hueDistance(hueOf(img.at(670, 20)), 128.0f), 15.0f);
  // The scale is 1080 / 1920 = 0.5625, so the 200 unit element is 112.5 pixels wide and reaches to
  // about x = 768; this pixel is just inside its far corner.
  EXPECT_LT(hueDistance(hueOf(img.at(760, 100)), 128.0f), 15.0f);
  EXPECT_TRUE(near(img.at(640, 20), bar, 0.02f));
  // A ray through the sphere's pixel, as the engine computes it, hits the sphere.
  const glm::ivec2 p = f.project({1.5f, -3.0f, 0.0f});
  EXPECT_LT(hueDistance(hueOf(img.at(p.x, p.y)), 0.0f), 15.0f);
  const sf::Ray ray = sf::Camera::main(f.scene())->screenRay(glm::vec2(p), view);
  // Solves origin.z + t * direction.z = 0, the point where the ray crosses the plane the sphere's
  // centre lies in.
  const float t = -ray.origin.z / ray.direction.z;
  // The tolerance leaves room for project() cutting the position to whole pixels.
  EXPECT_NEAR(ray.origin.x + ray.direction.x * t, 1.5f, 0.02f);
  EXPECT_NEAR(ray.origin.y + ray.direction.y * t, -3.0f, 0.02f);
}

TEST(Render, SeeThroughSurfacesBlendOverWhatIsBehindThem) {
  struct Case {
    const char* name;
    float glassZ;  // the opaque red box is at z = 0
    bool blended;
  };
  // The camera stands at z = 14.7 and the box is 0.7 deep on each side of 0, so glass at 1.5 is
  // wholly in front of it and glass at -1.5 wholly behind.
  const Case cases[] = {{"glass in front", 1.5f, true}, {"glass behind", -1.5f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RenderFixture f;
    REQUIRE_GL(f);
    f.scene().system<sf::RenderSettings>().sky.top = f.scene().system<sf::RenderSettings>().sky.bottom = glm::vec3(
        1.0f);
    place(f, "box", assets().box, assets().red, {0.0f, 0.0f, 0.0f});
    place(f, "glass", assets().quad, assets().glass, {0.0f, 0.0f, c.glassZ});
    const sf::RgbaImage img = f.render({270, 480});
    const glm::ivec2 centre = f.project({0.0f, 0.0f, 0.0f});
    const glm::vec4 mid = img.at(centre.x, centre.y);
    if (c.blended) {
      // Half of the box's red 0.9 plus half of the glass's 0.2 is 0.55, and the blue works out the
      // same, so both limits leave room for shading.
      EXPECT_GT(mid.x, 0.25f) << "red shows through";
      EXPECT_GT(mid.z, 0.3f) << "blue tints it";
      // Beside the box the glass tints the white sky.
      const glm::ivec2 side = f.project({1.2f, 1.2f, 0.0f});
      // The point (1.2, 1.2) is outside the box, which reaches 0.7, but inside the quad, which
      // reaches 1.5. Over white, red falls to about 0.5 + 0.1 = 0.6 while blue stays near 1.
      const glm::vec4 tinted = img.at(side.x, side.y);
      EXPECT_LT(tinted.x, 0.8f);
      EXPECT_GT(tinted.z, 0.85f);
    } else {
      // The nearer opaque box has to hide the glass completely, leaving plain red with no blue
      // tint.
      EXPECT_LT(hueDistance(hueOf(mid), 0.0f), 10.0f);
      EXPECT_LT(mid.z, 0.2f);
    }
  }
}

TEST(Render, TracersFadeOutInGameTime) {
  RenderFixture f;
  REQUIRE_GL(f);
  f.scene().system<sf::RenderSettings>().sky.top = f.scene().system<sf::RenderSettings>().sky.bottom = glm::vec3(0.1f);
  sf::Tracers::add(f.scene(), {-3.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}, {1.0f, 0.8f, 0.2f, 1.0f}, 0.5f);
  // Takes the brightest of seven pixels in a column through the line, because a thin line may land
  // a pixel or so away from the projected point.
  auto lineBrightness = [&] {
    const sf::RgbaImage img = f.render({270, 480});
    const glm::ivec2 p = f.project({0.0f, 0.0f, 0.0f});
    float best = 0.0f;
    for (int dy = -3; dy <= 3; ++dy) best = std::max(best, brightness(img.at(p.x, p.y + dy)));
    return best;
  };
  const float fresh = lineBrightness();
  f.step(0.25f);
  const float half = lineBrightness();
  // 0.25 + 0.3 = 0.55 seconds is past the tracer's 0.5, so only the 0.1 sky is left.
  f.step(0.3f);
  const float gone = lineBrightness();
  // The full tracer colour has a brightness of (1.0 + 0.8 + 0.2) / 3 = 0.67.
  EXPECT_GT(fresh, 0.6f);
  EXPECT_LT(half, fresh);
  EXPECT_GT(half, 0.2f);
  EXPECT_NEAR(gone, 0.1f, 0.02f);
}

TEST(Render, ParticlesDrawAsCameraFacingSprites) {
  RenderFixture f;
  REQUIRE_GL(f);
  f.scene().system<sf::RenderSettings>().sky.top = f.scene().system<sf::RenderSettings>().sky.bottom = glm::vec3(1.0f);
  auto& emitter = f.add("burst");
  // With no speed or gravity and a lifetime of 5 seconds, the sprites stay in the spawn box and
  // are all alive when the frame is drawn.
  sf::ParticleSettings s;
  s.burst = 60;
  s.lifetime = {5.0f, 5.0f};
  s.size = {0.4f, 0.4f};
  s.spawnBox = {0.5f, 0.5f, 0.5f};
  s.speed = {0.0f, 0.0f};
  s.gravityFactor = 0.0f;
  s.color = {0.1f, 0.8f, 0.2f, 1.0f};
  emitter.add<sf::ParticleEmitter>(s);
  f.frame();
  const sf::RgbaImage img = f.render({270, 480});
  const sf::DrawStats& stats = f.renderer->graphics().stats().draw;
  EXPECT_EQ(stats.drawCalls, 2) << "the sky and one call for every particle";
  EXPECT_EQ(stats.instances, 60);
  const glm::ivec2 c = f.project({0.0f, 0.0f, 0.0f});
  const int green = countPixels(img, {c.x - 15, c.y - 15, 30, 30},
                                [](glm::vec4 p) { return hueDistance(hueOf(p), 128.0f) < 20.0f; });
  EXPECT_GT(green, 300);
  // White counts as grey, for which hueOf gives -1, so any hue at all in the top 60 rows would be
  // a stray sprite.
  EXPECT_EQ(countPixels(img, {0, 0, 270, 60}, [](glm::vec4 p) { return hueOf(p) >= 0.0f; }), 0);
}

TEST(Render, APressedButtonLooksPressed) {
  RenderFixture f;
  REQUIRE_GL(f);
  auto& button = f.add("button");
  button.add<sf::UiElement>(glm::vec2(0.5f, 0.5f), glm::vec2(400.0f, 200.0f));
  button.add<sf::Image>(glm::vec4(1.0f, 0.48f, 0.1f, 1.0f), 36.0f);
  button.add<sf::Button>();
  f.frame();
  const glm::ivec2 centre(270, 480);
  // At half scale the button is 200 pixels wide and spans x = 170 to 370, so 174 is only 4 pixels
  // inside its left edge.
  const glm::ivec2 edge(270 - 96, 480);  // inside the button, outside it once it shrinks
  const sf::RgbaImage up = f.render();
  // A queued event takes effect in the next frame(), so the order is queue, frame, render.
  f.engine.input().queuePointer({sf::PointerEvent::Kind::Press, glm::vec2(centre)});
  f.frame();
  const sf::RgbaImage down = f.render();
  f.engine.input().queuePointer({sf::PointerEvent::Kind::Release, glm::vec2(centre)});
  f.frame();
  const sf::RgbaImage released = f.render();
  EXPECT_LT(brightness(down.at(centre.x, centre.y)), brightness(up.at(centre.x, centre.y)) - 0.05f);
  EXPECT_LT(hueDistance(hueOf(up.at(edge.x, edge.y)), 25.0f), 10.0f);
  // The sky now shows here. It needs a clear hue of its own: a grey would give -1, which is only
  // 26 degrees from the button's orange.
  EXPECT_GT(hueDistance(hueOf(down.at(edge.x, edge.y)), 25.0f), 40.0f);
  EXPECT_NEAR(brightness(released.at(centre.x, centre.y)), brightness(up.at(centre.x, centre.y)), 0.01f);
}

// A model hidden in the scene still makes its picture: drawn once into a texture, fitted into
// the widget's rectangle with its aspect kept, transparent around the model.
TEST(Render, AModelPictureShowsTheModelFittedIntoItsWidget) {
  RenderFixture f;
  REQUIRE_GL(f);
  auto& model = f.add("model");
  model.setPosition({50.0f, 0.0f, 0.0f});
  auto& part = place(f, "model part", assets().box, assets().blue, {50.0f, 0.0f, 0.0f});
  part.setParent(&model);
  // The 1.4 box becomes 4.2 by 1.4, three to one, in a picture and card that are two to one. Its
  // length therefore decides the fit, and card shows above and below it.
  part.setLocalScale({3.0f, 1.0f, 1.0f});
  // The model also stands far off at x = 50, so any blue in the frame comes from the picture and
  // not from the scene.
  model.deactivate();
  sf::pictures().add("test model picture", sf::ModelPicture::of(model, {256, 128}, {0.0f, 0.0f, 1.0f}));

  auto& card = f.add("card");
  card.add<sf::UiElement>(glm::vec2(0.5f, 0.5f), glm::vec2(600.0f, 300.0f));
  card.add<sf::Image>(glm::vec4(1.0f));
  card.add<sf::Picture>("test model picture");
  f.frame();
  const sf::RgbaImage img = f.render();
  const glm::vec4 centre = img.at(270, 480);
  EXPECT_LT(hueDistance(hueOf(centre), 225.0f), 20.0f) << "the model's blue in the middle";
  // The card is 300 by 150 pixels around (270, 480), so this point and the next are still on it,
  // 10 and 15 pixels from its edge.
  EXPECT_TRUE(near(img.at(270 + 140, 480), glm::vec3(1.0f), 0.02f)) << "beyond the model's end: the card";
  EXPECT_TRUE(near(img.at(270, 480 + 60), glm::vec3(1.0f), 0.02f)) << "above and below it: the card";
  EXPECT_GT(
      countPixels(img, {270 - 150, 470, 300, 20}, [](glm::vec4 c) { return hueDistance(hueOf(c), 225.0f) < 20.0f; }),
      200)
      << "the long box spans most of the card's width";
}

// Edges are smoothed in small frames; big frames skip the multisampling, so every pixel is either
// the sphere or the sky.
TEST(Render, SmallFramesAreMultisampledAndBigOnesAreNot) {
  struct Case {
    glm::ivec2 size;
    bool smoothed;
  };
  // Both sizes have the canvas's shape, so no bars appear and the frames differ only in
  // resolution.
  for (const Case c : {Case{{540, 960}, true}, Case{{1080, 1920}, false}}) {
    RenderFixture f;
    REQUIRE_GL(f);
    f.scene().system<sf::RenderSettings>().sky.top = {0.1f, 0.2f, 1.0f};
    f.scene().system<sf::RenderSettings>().sky.bottom = {0.1f, 0.2f, 1.0f};
    place(f, "sphere", assets().sphere, assets().red, {0.0f, 0.0f, 0.0f});
    f.frame();
    const sf::RgbaImage img = f.render(c.size);
    // Blends of red and blue are purple; the shading alone makes none.
    const int mixed = countPixels(img, {0, 0, img.width, img.height}, [](glm::vec4 p) {
      const float hue = hueOf(p);
      // The sphere is near hue 0 and the sky near 233, so this range holds neither, only mixtures
      // on the way from blue to red; greys, at -1, fall out too.
      return hue > 260.0f && hue < 335.0f;
    });
    if (c.smoothed) {
      EXPECT_GT(mixed, 50) << c.size.x;
    } else {
      EXPECT_EQ(mixed, 0) << c.size.x;
    }
  }
}

// A lost context, as a browser loses one: a second context for the same window has none of the
// first one's objects. Rebuilt, the graphics draw the same frame there (meshes, the font's
// atlas, a model picture and the targets all made again); not rebuilt, every call fails.
TEST(Render, AfterTheContextIsLostARebuildDrawsTheSameFrame) {
  RenderFixture f;
  REQUIRE_GL(f);
  place(f, "ball", assets().sphere, assets().red, {-1.3f, 1.5f, 0.0f});
  auto& model = f.add("model");
  model.setPosition({50.0f, 0.0f, 0.0f});
  place(f, "model part", assets().box, assets().green, {50.0f, 0.0f, 0.0f}).setParent(&model);
  model.deactivate();
  sf::pictures().add("test lost-context picture", sf::ModelPicture::of(model, {128, 128}, {0.0f, 0.0f, 1.0f}));
  auto& card = f.add("card");
  card.add<sf::UiElement>(glm::vec2(0.5f, 0.3f), glm::vec2(300.0f, 300.0f));
  card.add<sf::Image>(glm::vec4(1.0f));
  card.add<sf::Picture>("test lost-context picture");
  auto& label = f.add("label");
  label.add<sf::UiElement>(glm::vec2(0.5f, 0.8f), glm::vec2(500.0f, 120.0f));
  label.add<sf::Label>("LEVEL 7", 80.0f, glm::vec4(1.0f));
  f.frame();
  const glm::ivec2 size{270, 480};
  // No frame() runs between this render and the one after the rebuild, so the scene stands still
  // and the two can be compared byte for byte.
  const sf::RgbaImage before = f.render(size);

  SDL_Window* window = SDL_GL_GetCurrentWindow();
  SDL_GLContext first = SDL_GL_GetCurrentContext();
  // SDL makes the new context current as it creates it, so the draw below runs there with object
  // names that belong to the first.
  SDL_GLContext second = SDL_GL_CreateContext(window);
  ASSERT_NE(second, nullptr) << SDL_GetError();
  sf::Graphics& graphics = f.renderer->graphics();
  graphics.drawFrame(f.engine, size);
  // Reading the error also clears it, so the check after the rebuild is not tripped by this failed
  // draw.
  EXPECT_NE(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "the old objects are gone";

  ASSERT_TRUE(graphics.rebuild());
  const sf::RgbaImage after = f.render(size);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  ASSERT_EQ(after.width, before.width);
  // Compares every byte with no tolerance, so a mesh, glyph or picture that was not made again
  // would show up here.
  EXPECT_EQ(after.pixels, before.pixels);

  // The window's own context again before the second goes (the graphics' last deletes land
  // there, on names it no longer uses).
  SDL_GL_MakeCurrent(window, first);
  SDL_GL_DeleteContext(second);
}

}  // namespace
}  // namespace sftest
