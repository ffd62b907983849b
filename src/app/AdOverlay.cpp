/*
 * Draws the ads an AdService reports and turns a press or the back key into a close request. It
 * keeps no ad state of its own, so a call asks the service for the current state. Layout is
 * written in canvas units: paint() maps rectangles to window pixels, and press() maps the pointer
 * back the other way. Painting queues the banner first, then the full-screen ad from its shade up
 * to the close button.
 */
#include "app/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/gl/UiPainter.h"
#include "engine/ui/CanvasMapping.h"
#include "platform/common/AdService.h"

namespace app {

namespace {

constexpr glm::vec4 kShade{0.05f, 0.05f, 0.09f, 0.94f};
constexpr glm::vec4 kCard{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kAccent{1.0f, 0.478f, 0.102f, 1.0f};  // #FF7A1A
constexpr glm::vec4 kText{0.169f, 0.169f, 0.227f, 1.0f};  // #2B2B3A
constexpr glm::vec4 kMuted{0.55f, 0.55f, 0.62f, 1.0f};

// Rounds up and clamps at zero: 2.1 gives "3", 0.2 gives "1" and -0.5 gives "0", so the countdown
// shows 0 only when no time is left.
std::string seconds(float s) { return std::to_string(static_cast<int>(std::ceil(std::max(0.0f, s)))); }

}  // namespace

bool AdOverlay::covering() const { return ads_.overlay().has_value(); }

void AdOverlay::press(glm::vec2 windowPos, const sf::CanvasMapping& mapping) {
  if (covering() && kCloseButton.contains(mapping.windowToCanvas(windowPos))) ads_.close();
}

void AdOverlay::back() {
  if (covering()) ads_.close();
}

void AdOverlay::paint(sf::UiPainter& painter, const sf::CanvasMapping& mapping) const {
  // Rectangles are mapped as a whole, but text sizes, corner radii and the shadow's softness are
  // plain numbers and must be multiplied by this scale by hand.
  const float scale = mapping.scale();
  auto rect = [&](const sf::UiRect& r) { return mapping.canvasToWindow(r); };
  auto text = [&](const std::string& line, float size, const sf::UiRect& box, glm::vec4 color) {
    painter.text(line, size * scale, rect(box), sf::TextAlign::Center, sf::TextVAlign::Middle, color);
  };

  if (const sf::BannerState banner = ads_.banner(); banner.shown) {
    sf::UiRect strip = kBanner;
    // kBanner describes the bottom strip; for the top position only its y changes and the size
    // stays.
    if (banner.position == sf::BannerPosition::Top) strip.min.y = 0.0f;
    painter.roundedRect(rect(strip), 0.0f, {0.96f, 0.96f, 0.98f, 1.0f});
    painter.roundedRect(rect({strip.min + glm::vec2(24, 30), {90, 90}}), 18.0f * scale, kAccent);
    text("Ad", 40.0f, {strip.min + glm::vec2(24, 30), {90, 90}}, kCard);
    text("Fresh fruit, delivered daily", 46.0f, {strip.min + glm::vec2(130, 0), {900, strip.size.y}}, kText);
  }

  const auto shown = ads_.overlay();
  if (!shown) return;
  painter.roundedRect(rect(sf::CanvasMapping::canvasRect()), 0.0f, kShade);
  // Centred on the 1080 by 1920 canvas: 90 + 900 + 90 across and 560 + 800 + 560 down.
  const sf::UiRect card{{90.0f, 560.0f}, {900.0f, 800.0f}};
  // The shadow is the card's own shape 14 units lower, queued before the card so that the card
  // covers most of it.
  painter.roundedRect(rect({card.min + glm::vec2(0, 14), card.size}), 48.0f * scale, {0, 0, 0, 0.35f}, 24.0f * scale);
  painter.roundedRect(rect(card), 48.0f * scale, kCard);
  text("Advertisement", 52.0f, {card.min + glm::vec2(0, 40), {card.size.x, 80}}, kMuted);
  text("Splat Juice", 110.0f, {card.min + glm::vec2(0, 180), {card.size.x, 160}}, kAccent);
  text("squeezed from every level", 50.0f, {card.min + glm::vec2(0, 340), {card.size.x, 80}}, kText);

  const bool rewarded = shown->kind == sf::AdKind::Rewarded;
  // For a rewarded ad, closeSkips means the reward is still pending, so the countdown appears with
  // the warning below; once it is false the reward is reported as earned.
  const std::string status = rewarded ? (shown->closeSkips ? "Reward in " + seconds(shown->secondsLeft) + " s"
                                                           : "Reward earned!")
                                      : "Closes in " + seconds(shown->secondsLeft) + " s";
  text(status, 60.0f, {card.min + glm::vec2(0, 560), {card.size.x, 100}}, kText);
  if (rewarded && shown->closeSkips) {
    text("closing now skips the reward", 40.0f, {card.min + glm::vec2(0, 660), {card.size.x, 70}}, kMuted);
  }

  // Half the width as radius, 65 of 130 units, turns the square into a circle.
  painter.roundedRect(rect(kCloseButton), kCloseButton.size.x * 0.5f * scale, {1, 1, 1, 0.18f});
  text("X", 70.0f, kCloseButton, kCard);
}

}  // namespace app
