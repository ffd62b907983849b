/*
 * Checks that UI controls and colliders in the 3D field share one pointer without both reacting to
 * it. The fixture sets a button over the middle of a wide collider, and both write to the same
 * journal. The test projects a world point to the canvas, taps there and reads who answered.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Camera.h"
#include "engine/physics/Collider.h"

namespace {

using sftest::Journal;
using sftest::UiFixture;

struct PressRecorder : sf::Component {
  Journal& journal;
  explicit PressRecorder(Journal& j) : journal(j) {}
  // The suffix keeps the collider's entries apart from a button's, which are the bare name.
  void pointerPressed() override { journal.push_back(object().name() + ".pressed"); }
  void pointerReleased() override { journal.push_back(object().name() + ".released"); }
};

// A wide target collider in the middle of the field with a small button over its centre.
struct UiOverField : UiFixture {
  sf::Camera* camera;
  UiOverField() {
    engine.setWindowSize({1080, 1920});
    // The viewport covers the whole window, so the camera's screen coordinates can be read as
    // window pixels; canvasOf relies on that.
    engine.setViewport({0, 0, 1080, 1920});
    camera = &add("camera").add<sf::Camera>();
    camera->object().setPosition({0, 0, 14.7f});
    auto& target = add("target");
    target.add<sf::Collider>(sf::ColliderShape::box({2.5f, 1.0f, 0.5f}));
    target.add<PressRecorder>(journal);
    button("play", {540, 960}, {200, 160});
    frame();
  }
  // The result is in canvas units because tap() maps its argument to the window again.
  glm::vec2 canvasOf(glm::vec3 world) {
    return ui().mapping().windowToCanvas(camera->worldToScreen(world, engine.viewport()));
  }
};

TEST(UiOverField, TheTopmostControlTakesThePressAndTheFieldGetsTheRest) {
  struct Case {
    const char* name;
    glm::vec3 aimAt;
    Journal expected;
  };
  const Case cases[] = {
      {"on the button", {0, 0, 0}, {"play"}},
      {"beside the button, on the target", {2.0f, 0, 0}, {"target.pressed", "target.released"}},
      {"neither", {0, 3.5f, 0}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh scene and an empty journal.
    UiOverField f;
    f.tap(f.canvasOf(c.aimAt));
    EXPECT_EQ(f.journal, c.expected);
  }
}

}  // namespace
