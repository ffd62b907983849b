/*
 * Builds the showcase scene, steps it by 0.3 and passes once the rendered image is written as
 * showcase.png; no pixels are compared.
 */
#include <gtest/gtest.h>

#include "render/RenderFixture.h"
#include "render/Showcase.h"

namespace sftest {
namespace {

TEST(Showcase, Renders) {
  RenderFixture f;
  SKIP_WITHOUT_GL(f);
  buildShowcase(f.scene());
  f.step(0.3f);
  const sf::RgbaImage img = f.render();
  ASSERT_TRUE(img.writePng("showcase.png"));
}

}  // namespace
}  // namespace sftest
