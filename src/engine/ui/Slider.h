#pragma once
#include <functional>

#include "engine/core/ObjRef.h"
#include "engine/ui/UiControl.h"

namespace sf {

class SceneObject;

/// A horizontal slider over its UiElement's rectangle (the track): `minValue()` at the left
/// edge, `maxValue()` at the right. The player presses on the track or the handle and drags;
/// the value follows the pointer and `onValueChanged` runs with each new value. The value is
/// always kept within the range, also when the range changes; `min > max` gives a reversed
/// slider. Setting the value or the range from code runs no binding.
class Slider : public UiControl {
 public:
  std::function<void(float)> onValueChanged;

  Slider() = default;
  /// A slider over that range; `value` is clamped into it.
  Slider(float minValue, float maxValue, float value);

  [[nodiscard]] float value() const { return value_; }
  [[nodiscard]] float minValue() const { return min_; }
  [[nodiscard]] float maxValue() const { return max_; }
  /// Where the value lies in the range, 0 (min) .. 1 (max); 0 for an empty range.
  [[nodiscard]] float normalizedValue() const;

  /// Sets the value from code, clamped to the range; runs no binding.
  void setValue(float v);
  /// Sets the range from code and clamps the value into it; runs no binding.
  void setRange(float minValue, float maxValue);
  /// Sets the range's minimum from code and clamps the value; runs no binding.
  void setMinValue(float v) { setRange(v, max_); }
  /// Sets the range's maximum from code and clamps the value; runs no binding.
  void setMaxValue(float v) { setRange(min_, v); }

  /// A FillImage that shows the normalized value as its fill amount.
  void setFill(SceneObject& fill);
  /// A child whose UiElement is moved along the track to the value (anchor x = normalized
  /// value); presses on it reach the slider even where it sticks out of the track.
  void setHandle(SceneObject& handle);

  /// On the track or on the handle.
  [[nodiscard]] bool hitTest(glm::vec2 canvasPos) const override;
  /// Shows the value set before the slider joined the scene on its fill and handle.
  void created() override;

 protected:
  void controlPressed() override;
  void controlDragged(bool over) override;

 private:
  void setFromPointer();
  void setClamped(float v);
  void showValue();

  float min_ = 0.0f;
  float max_ = 1.0f;
  float value_ = 0.0f;
  ObjRef fill_;
  ObjRef handle_;
};

}  // namespace sf
