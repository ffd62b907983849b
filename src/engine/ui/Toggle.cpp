/*
 * Flips a stored state when a press is released over the control, and shows that state by
 * activating or deactivating the checkmark object.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace sf {

void Toggle::setOn(bool on) {
  on_ = on;
  showState();
}

void Toggle::setCheckmark(SceneObject& mark) {
  checkmark_ = mark.ref();
  showState();
}

void Toggle::created() { showState(); }

void Toggle::controlReleased(bool over) {
  if (!over) return;
  setOn(!on_);
  // Runs last, so the callback finds isOn() and the checkmark already updated.
  if (onValueChanged) onValueChanged(on_);
}

void Toggle::showState() {
  if (!checkmark_.bound()) return;
  if (SceneObject* mark = object().scene().resolve(checkmark_)) mark->setActive(on_);
}

}  // namespace sf
