#pragma once
#include <glm/vec2.hpp>

#include "engine/ui/UiRect.h"

namespace sf {
class AdService;
class CanvasMapping;
class UiPainter;
}  // namespace sf

namespace app {

/// What the desktop ad service shows on screen: the banner strip and a full-screen ad with
/// its countdown and close button. Drawn over the game in canvas units.
class AdOverlay {
 public:
  explicit AdOverlay(sf::AdService& ads) : ads_(ads) {}

  /// Queues the banner and any full-screen ad on `painter`.
  void paint(sf::UiPainter& painter, const sf::CanvasMapping& mapping) const;
  /// True while a full-screen ad covers the game (it takes every press and key).
  [[nodiscard]] bool covering() const;
  /// A press at a window pixel while an ad covers the game: the close button closes it.
  void press(glm::vec2 windowPos, const sf::CanvasMapping& mapping);
  /// The back key closes a covering ad.
  void back();

  /// The close button, in canvas units.
  static constexpr sf::UiRect kCloseButton{{900.0f, 60.0f}, {130.0f, 130.0f}};
  /// The banner strip along the bottom edge, in canvas units.
  static constexpr sf::UiRect kBanner{{0.0f, 1770.0f}, {1080.0f, 150.0f}};

 private:
  sf::AdService& ads_;
};

}  // namespace app
