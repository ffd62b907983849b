#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "engine/ui/UiControl.h"

namespace sf {

/// A push button: `onClick` runs when a pointer that went down on the button is released over
/// it (released elsewhere, nothing happens). An optional key (SDL keycode) clicks it too while
/// the button is live; where several live buttons share a key, the topmost one is clicked.
class Button : public UiControl {
 public:
  std::function<void()> onClick;

  Button() = default;
  /// A button that runs `click` when clicked.
  explicit Button(std::function<void()> click) : onClick(std::move(click)) {}

  /// The key that clicks this button, if any.
  [[nodiscard]] std::optional<std::int32_t> shortcut() const { return shortcut_; }
  /// Sets or clears the key that clicks this button.
  void setShortcut(std::optional<std::int32_t> key);

  /// Runs `onClick` as a player's click does: nothing when not interactable or unbound.
  void click();

  /// Makes the key shortcut work while the button is live.
  void enabled() override;
  /// Drops the hold and the key shortcut.
  void disabled() override;

 protected:
  void controlReleased(bool over) override;

 private:
  std::optional<std::int32_t> shortcut_;
};

}  // namespace sf
