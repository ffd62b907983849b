/*
 * Drives the opacity of the Image on its own object: flash() sets the colour and restarts the
 * clock, frameStep() advances it, and apply() writes the current strength.
 */
#include "engine/ui/ScreenFlash.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace sf {

void ScreenFlash::flash(glm::vec3 rgb, float peak, float seconds) {
  if (auto* image = object().get<Image>()) image->color = {rgb, 1.0f};
  peak_ = peak;
  duration_ = seconds;
  elapsed_ = 0.0f;
  apply();
}

float ScreenFlash::strength() const {
  if (duration_ <= 0.0f || elapsed_ >= duration_) return 0.0f;
  // Eases out: bright at once, most of the fade early.
  const float left = 1.0f - elapsed_ / duration_;
  // Halfway through, a peak of 0.8 is already down to 0.2.
  return peak_ * left * left;
}

void ScreenFlash::startUp() { apply(); }

void ScreenFlash::frameStep() {
  if (elapsed_ >= duration_) return;
  // Stopping exactly at duration_ lets this last step write opacity 0 before the early return ends
  // the updates.
  elapsed_ = std::min(duration_, elapsed_ + deltaTime());
  apply();
}

void ScreenFlash::apply() const {
  if (auto* image = object().get<Image>()) image->opacity = strength();
}

}  // namespace sf
