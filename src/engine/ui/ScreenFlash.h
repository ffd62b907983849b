#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace sf {

/// A flash of colour over its object's UiElement (stretch it over the canvas for the whole
/// view): its Image takes the colour at `peak` opacity and fades out over the flash. The image
/// draws nothing between flashes and never takes a tap.
class ScreenFlash : public Component {
 public:
  /// Flashes `rgb` at `peak` opacity (0..1), fading to nothing over `seconds` of game time;
  /// a new flash replaces one under way.
  void flash(glm::vec3 rgb, float peak, float seconds);
  /// The flash's opacity now (0 between flashes).
  [[nodiscard]] float strength() const;

  /// Hides the image until the first flash.
  void startUp() override;
  /// Fades the image.
  void frameStep() override;

 private:
  void apply() const;

  float peak_ = 0.0f;
  float duration_ = 0.0f;
  float elapsed_ = 0.0f;
};

}  // namespace sf
