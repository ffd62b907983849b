#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace sf {

class UiElement;

/// Base of the widgets the player operates (Button, Toggle, Slider). A live control takes
/// pointer events on its object's UiElement; it tracks the press of the pointer that went down
/// on it and hands its subclass the press, the drags and the release. Only the player's input
/// reaches these paths; values set from code never fire a binding.
class UiControl : public Component {
 public:
  /// When false the control still takes (and so blocks) the pointer but does not react.
  bool interactable = true;

  /// Whether a canvas point lies on this control (its UiElement's rectangle by default).
  [[nodiscard]] virtual bool hitTest(glm::vec2 canvasPos) const;
  /// Held by a pointer that is still over it: the renderer shows the pressed look.
  [[nodiscard]] bool pressed() const { return held_ && over_; }
  /// Held by a pointer, wherever that pointer is now.
  [[nodiscard]] bool held() const { return held_; }
  /// Drops a hold in progress without a release: nothing fires (the game lost the pointer).
  void cancelHold();
  /// The object's UiElement, or nullptr.
  [[nodiscard]] UiElement* element() const;

  /// Takes hold of the control (when interactable) and hands the press on.
  void pointerPressed() final;
  /// Tracks whether the holding pointer is still over the control and hands the drag on.
  void pointerDragged() final;
  /// Lets go and hands the release on, with whether it happened over the control.
  void pointerReleased() final;
  /// Drops a hold in progress: a control that goes away mid-press never clicks.
  void disabled() override;

 protected:
  /// The pointer went down on this interactable control.
  virtual void controlPressed() {}
  /// The holding pointer moved; `over` tells whether it is still on this control.
  virtual void controlDragged(bool /*over*/) {}
  /// The holding pointer was released; `over` tells whether the release is on this control
  /// (nothing else that takes the pointer covering it there). Not called when not interactable.
  virtual void controlReleased(bool /*over*/) {}

  /// The current pointer position in canvas units.
  [[nodiscard]] glm::vec2 pointerCanvasPos() const;
  /// True when the topmost UI element under the pointer is this control's object.
  [[nodiscard]] bool pointerOverSelf() const;

 private:
  bool held_ = false;
  bool over_ = false;
};

}  // namespace sf
