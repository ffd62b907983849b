/*
 * Keeps a button's key list in step with the UiSystem, where the button is registered while it is
 * live and has keys. Key edits pass through keysChanged(), enabled() and disabled() register and
 * unregister it, and a pointer release over the button ends in click().
 */
#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/ui/UiSystem.h"

namespace sf {

std::optional<std::int32_t> Button::shortcut() const {
  if (keys_.empty()) return std::nullopt;
  return keys_.front().code;
}

void Button::setShortcut(std::optional<std::int32_t> key) {
  keys_.clear();
  if (key) keys_.push_back({*key, KeyReach::Topmost});
  keysChanged();
}

void Button::addKey(std::int32_t key, KeyReach reach) {
  auto it = std::find_if(keys_.begin(), keys_.end(), [key](const Key& k) { return k.code == key; });
  // A key code is stored once, so reachOf() can stop at its first match.
  if (it != keys_.end()) {
    it->reach = reach;
  } else {
    keys_.push_back({key, reach});
  }
  keysChanged();
}

void Button::removeKey(std::int32_t key) {
  std::erase_if(keys_, [key](const Key& k) { return k.code == key; });
  keysChanged();
}

std::optional<KeyReach> Button::reachOf(std::int32_t key) const {
  for (const Key& k : keys_) {
    if (k.code == key) return k.reach;
  }
  return std::nullopt;
}

void Button::keysChanged() {
  // A button that is not live just stores its keys; enabled() registers them later.
  if (!isLive()) return;
  // This also runs for an already registered button, so addShortcut() has to accept repeats.
  if (!keys_.empty()) {
    scene().system<UiSystem>().addShortcut(*this);
  } else if (auto* ui = scene().findSystem<UiSystem>()) {
    ui->removeShortcut(*this);
  }
}

void Button::click() {
  // Calling an empty std::function would throw, hence the second test.
  if (interactable && onClick) onClick();
}

void Button::enabled() {
  if (!keys_.empty()) scene().system<UiSystem>().addShortcut(*this);
}

void Button::disabled() {
  UiControl::disabled();
  if (auto* ui = scene().findSystem<UiSystem>()) ui->removeShortcut(*this);
}

void Button::controlReleased(bool over) {
  if (over) click();
}

}  // namespace sf
