#pragma once
#include <functional>

#include "engine/core/ObjRef.h"
#include "engine/ui/UiControl.h"

namespace sf {

class SceneObject;

/// An on/off switch. A tap (press and release over it) flips it and runs `onValueChanged`
/// with the new state; `setOn` from code changes the state without running it.
class Toggle : public UiControl {
 public:
  std::function<void(bool)> onValueChanged;

  Toggle() = default;
  /// A toggle that starts on or off.
  explicit Toggle(bool on) : on_(on) {}

  [[nodiscard]] bool isOn() const { return on_; }
  /// Sets the state from code (start-up, a saved setting); runs no binding.
  void setOn(bool on);
  /// An object shown while the toggle is on and hidden while off (a check mark).
  void setCheckmark(SceneObject& mark);

  /// Shows the state set before the toggle joined the scene.
  void created() override;

 protected:
  void controlReleased(bool over) override;

 private:
  void showState();

  bool on_ = false;
  ObjRef checkmark_;
};

}  // namespace sf
