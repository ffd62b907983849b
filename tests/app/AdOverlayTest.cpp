/*
 * Checks by pixel colour that an ad's overlay is drawn over the game, and that a press on it
 * decides the outcome. The fixture ties the ad service to the overlay and the overlay to the
 * renderer's painter, so a picture from render() holds both scene and ad. A test shows an ad,
 * renders and reads single canvas points, while outcomes gathers what the service reports in
 * between.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AdOverlay.h"
#include "engine/gl/RenderFixture.h"
#include "engine/ui/CanvasMapping.h"
#include "platform/common/DesktopAdService.h"

namespace {

struct AdOnScreen : sftest::RenderFixture {
  sf::DesktopAdService ads{engine, settings()};
  // Built from ads, so it has to be declared after it.
  app::AdOverlay overlay{ads};
  std::vector<std::string> outcomes;

  static sf::AdSettings settings() {
    sf::AdSettings s = sf::AdSettings::desktopDefaults();
    s.loadSeconds = 0.5f;
    s.rewardedSeconds = 2.0f;
    return s;
  }
  AdOnScreen() {
    // The painter captures this, so the fixture has to stay at one address while frames are drawn.
    renderer->graphics().setOverlayPainter(
        [this](sf::UiPainter& painter, const sf::CanvasMapping& mapping) { overlay.paint(painter, mapping); });
    ads.subscribeRewardedCompleted([this](const std::string&, const std::string&) { outcomes.push_back("completed"); });
    ads.subscribeRewardedSkipped([this](const std::string&, const std::string&) { outcomes.push_back("skipped"); });
    ads.initialize();
    // Gets past the 0.5 second load set above, so a test starts with the rewarded ad loaded.
    step(1.0f, 0.25f);
  }
  // A pixel of the last frame at a canvas point of a 540x960 window (canvas scale 0.5).
  static glm::vec4 at(const sf::RgbaImage& img, glm::vec2 canvas) {
    // Canvas point (540, 300), for example, is read at pixel (270, 150).
    return img.at(static_cast<int>(canvas.x * 0.5f), static_cast<int>(canvas.y * 0.5f));
  }
};

TEST(AdOverlay, ARewardedAdCoversTheGameUntilItsCloseButtonSkipsIt) {
  AdOnScreen f;
  ASSERT_TRUE(f.ads.isRewardedReady());
  const glm::vec4 skyBefore = AdOnScreen::at(f.render(), {540, 300});
  f.ads.showRewarded();
  f.frame(0.25f);
  ASSERT_TRUE(f.overlay.covering());
  const sf::RgbaImage covered = f.render();
  const glm::vec4 shade = AdOnScreen::at(covered, {540, 300});
  EXPECT_LT(shade.x + shade.y + shade.z, 0.5f) << "the game is shaded out";
  EXPECT_GT(skyBefore.z, 0.8f) << "it was the sky before";
  const glm::vec4 card = AdOnScreen::at(covered, {200, 1300});
  EXPECT_GT(std::min({card.x, card.y, card.z}), 0.95f) << "the ad's white card";

  // A press beside the close button does nothing; the close button skips the reward.
  const sf::CanvasMapping mapping(glm::vec2(540, 960));
  f.overlay.press(mapping.canvasToWindow(glm::vec2(540, 960)), mapping);
  f.frame(0.25f);
  EXPECT_TRUE(f.overlay.covering());
  // At most three frames of 0.25 seconds have run when the outcome is read, so the 2 second ad
  // cannot have completed by itself.
  f.overlay.press(mapping.canvasToWindow(app::AdOverlay::kCloseButton.center()), mapping);
  f.frame(0.25f);
  EXPECT_FALSE(f.overlay.covering());
  EXPECT_EQ(f.outcomes, (std::vector<std::string>{"skipped"}));
  const glm::vec4 skyAfter = AdOnScreen::at(f.render(), {540, 300});
  EXPECT_NEAR(skyAfter.z, skyBefore.z, 0.05f);
}

TEST(AdOverlay, TheBannerSitsInItsSlotAtTheBottom) {
  AdOnScreen f;
  const glm::vec4 before = AdOnScreen::at(f.render(), {540, 1880});
  f.ads.showBanner(sf::BannerPosition::Bottom);
  const sf::RgbaImage img = f.render();
  const glm::vec4 strip = AdOnScreen::at(img, {1000, 1880});
  EXPECT_GT(std::min({strip.x, strip.y, strip.z}), 0.9f) << "the banner strip";
  EXPECT_NE(before, strip);
  const glm::vec4 above = AdOnScreen::at(img, {1000, 1700});
  EXPECT_LT(std::min({above.x, above.y, above.z}), 0.9f) << "the field above the slot shows";
}

}  // namespace
