/*
 * Turns raw pointer events into a press, drags and a release for the subclass, using held_ and
 * over_ as the state between them. A hold starts in pointerPressed() and is reported to the
 * UiSystem, which can then cancel it from outside. Drags and releases without a hold are ignored,
 * so a cancelled press has no late effect.
 */
#include "engine/ui/UiControl.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiSystem.h"

namespace sf {

bool UiControl::hitTest(glm::vec2 canvasPos) const {
  const UiElement* e = element();
  return e && e->rect().contains(canvasPos);
}

UiElement* UiControl::element() const { return object().get<UiElement>(); }

void UiControl::pointerPressed() {
  if (!interactable) return;
  if (!held_) scene().system<UiSystem>().holdStarted(*this);
  held_ = true;
  over_ = true;
  controlPressed();
}

void UiControl::pointerDragged() {
  if (!held_) return;
  over_ = pointerOverSelf();
  if (interactable) controlDragged(over_);
}

void UiControl::pointerReleased() {
  if (!held_) return;
  // The hold ends before the subclass is told, so held() and pressed() are already false inside
  // controlReleased().
  cancelHold();
  if (interactable) controlReleased(pointerOverSelf());
}

void UiControl::disabled() { cancelHold(); }

void UiControl::cancelHold() {
  if (held_) {
    if (auto* ui = scene().findSystem<UiSystem>()) ui->holdEnded(*this);
  }
  held_ = false;
  over_ = false;
}

glm::vec2 UiControl::pointerCanvasPos() const {
  return scene().system<UiSystem>().mapping().windowToCanvas(engine().input().pointerPosition());
}

bool UiControl::pointerOverSelf() const {
  return scene().system<UiSystem>().pick(engine().input().pointerPosition()) == &object();
}

}  // namespace sf
