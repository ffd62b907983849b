#include "engine/ui/Button.h"

#include "engine/core/Scene.h"
#include "engine/ui/UiSystem.h"

namespace sf {

void Button::setShortcut(std::optional<std::int32_t> key) {
  shortcut_ = key;
  if (!isLive()) return;
  if (shortcut_) {
    scene().system<UiSystem>().addShortcut(*this);
  } else if (auto* ui = scene().findSystem<UiSystem>()) {
    ui->removeShortcut(*this);
  }
}

void Button::click() {
  if (interactable && onClick) onClick();
}

void Button::enabled() {
  if (shortcut_) scene().system<UiSystem>().addShortcut(*this);
}

void Button::disabled() {
  UiControl::disabled();
  if (auto* ui = scene().findSystem<UiSystem>()) ui->removeShortcut(*this);
}

void Button::controlReleased(bool over) {
  if (over) click();
}

}  // namespace sf
