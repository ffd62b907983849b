#include <gtest/gtest.h>

#include <memory>

#include "UiFixture.h"
#include "engine/media/Animator.h"
#include "engine/ui/FillImage.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

using sftest::UiFixture;

namespace {

// Half-way through a one-second fade from white to red and from opaque to clear, the widget
// draws pink at half its own alpha, whichever widget it is.
template <class Widget>
void expectHalfFaded() {
  UiFixture f;
  auto clip = std::make_shared<sf::AnimationClip>();
  clip->color.keys = {{0.0f, {1, 1, 1}}, {1.0f, {1, 0, 0}}};
  clip->opacity.keys = {{0.0f, 1.0f}, {1.0f, 0.0f}};
  auto& obj = f.element("w", {540, 960}, {100, 100});
  auto& w = obj.add<Widget>();
  w.color = {0.2f, 0.2f, 0.2f, 0.8f};
  obj.add<sf::Animator>().addState("fade", clip, sf::PlayMode::Once);
  f.step(0.5f);

  const glm::vec4 c = w.drawColor();
  EXPECT_NEAR(c.x, 1.0f, 0.02f);
  EXPECT_NEAR(c.y, 0.5f, 0.02f);
  EXPECT_NEAR(c.z, 0.5f, 0.02f);
  EXPECT_NEAR(c.w, 0.4f, 0.02f) << "the widget's own alpha scaled by the animated opacity";
}

TEST(UiAnimatedLook, AnAnimatorFadesImagesLabelsAndFills) {
  {
    SCOPED_TRACE("Image");
    expectHalfFaded<sf::Image>();
  }
  {
    SCOPED_TRACE("Label");
    expectHalfFaded<sf::Label>();
  }
  {
    SCOPED_TRACE("FillImage");
    expectHalfFaded<sf::FillImage>();
  }
}

}  // namespace
