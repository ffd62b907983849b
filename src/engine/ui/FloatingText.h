#pragma once
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace sf {

/// A short text that pops up at a canvas point, rises and fades ("+5" where a target burst),
/// then removes its object. Its object needs a UiElement anchored at the parent's top-left
/// corner and a Label.
class FloatingText : public Component {
 public:
  /// Canvas units the text climbs over its life.
  float rise = 130.0f;
  /// Seconds of game time from the pop to the end.
  float seconds = 0.9f;
  /// The label's size at the pop, as a multiple of its size at rest.
  float pop = 1.5f;

  /// Shows `text` in `color` centred on `canvasPoint` and starts the rise.
  void show(std::string text, glm::vec4 color, glm::vec2 canvasPoint);
  /// Seconds since `show`.
  [[nodiscard]] float age() const { return age_; }

  /// Rises, settles from the pop and fades; at the end removes the object.
  void frameStep() override;

 private:
  void apply();

  glm::vec2 start_{0.0f};
  float restSize_ = 0.0f;
  float age_ = 0.0f;
};

}  // namespace sf
