/*
 * Turns a pointer position along the track into a value between the two bounds, and mirrors that
 * value onto the fill and the handle. Press and drag both end in setValue(), so input and code
 * share the same clamping and redraw, while the callback is run from the pointer path alone. The
 * fill and handle are kept as references and resolved again at each redraw, so either may be
 * absent.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/FillImage.h"
#include "engine/ui/UiElement.h"

namespace sf {

Slider::Slider(float minValue, float maxValue, float value) : min_(minValue), max_(maxValue) { setClamped(value); }

// Also holds for a reversed range: with min 10, max 0 and value 7.5 it gives (7.5 - 10) / (0 - 10)
// = 0.25. Equal bounds return early to avoid dividing by zero.
float Slider::normalizedValue() const {
  if (max_ == min_) return 0.0f;
  return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::setValue(float v) {
  setClamped(v);
  showValue();
}

void Slider::setRange(float minValue, float maxValue) {
  min_ = minValue;
  max_ = maxValue;
  // Setting the current value again pulls it into the new bounds: 8 in 0..10 becomes 5 when the
  // range shrinks to 0..5.
  setValue(value_);
}

void Slider::setFill(SceneObject& fill) {
  fill_ = fill.ref();
  showValue();
}

void Slider::setHandle(SceneObject& handle) {
  handle_ = handle.ref();
  showValue();
}

bool Slider::hitTest(glm::vec2 canvasPos) const {
  if (UiControl::hitTest(canvasPos)) return true;
  const SceneObject* handle = handle_.bound() ? object().scene().resolve(handle_) : nullptr;
  if (!handle || !handle->isActiveInHierarchy()) return false;
  const UiElement* e = handle->get<UiElement>();
  return e && e->rect().contains(canvasPos);
}

void Slider::created() { showValue(); }

void Slider::controlPressed() { setFromPointer(); }

void Slider::controlDragged(bool /*over*/) { setFromPointer(); }

void Slider::setFromPointer() {
  const UiElement* track = element();
  if (!track) return;
  const UiRect r = track->rect();
  const float t = r.size.x > 0.0f ? std::clamp((pointerCanvasPos().x - r.min.x) / r.size.x, 0.0f, 1.0f) : 0.0f;
  const float before = value_;
  setValue(std::lerp(min_, max_, t));  // exact at both ends
  // Compares after clamping, so dragging on past an end of the track does not repeat the callback.
  if (value_ != before && onValueChanged) onValueChanged(value_);
}

// std::clamp needs its low bound first, so the bounds are sorted here for a reversed slider.
void Slider::setClamped(float v) { value_ = std::clamp(v, std::min(min_, max_), std::max(min_, max_)); }

void Slider::showValue() {
  const Scene& scene = object().scene();
  const float t = normalizedValue();
  if (SceneObject* fill = fill_.bound() ? scene.resolve(fill_) : nullptr) {
    if (auto* image = fill->get<FillImage>()) image->setFillAmount(t);
  }
  if (SceneObject* handle = handle_.bound() ? scene.resolve(handle_) : nullptr) {
    if (auto* e = handle->get<UiElement>()) e->anchorMin.x = e->anchorMax.x = t;
  }
}

}  // namespace sf
