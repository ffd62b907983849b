#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/ui/UiControl.h"

namespace sf {

/// How a key press reaches the live buttons bound to that key.
enum class KeyReach : std::uint8_t {
  Topmost,  ///< only the topmost live button among those bound to the key this way is clicked
  All,      ///< the button is clicked whenever it is live, whatever lies over it
};

/// A push button: `onClick` runs when a pointer that went down on the button is released over
/// it (released elsewhere, nothing happens). Keys (SDL keycodes) click it too while it is live.
/// One press of a key clicks every live button bound to it with `KeyReach::All` and, of those
/// bound to it with `KeyReach::Topmost`, only the topmost (draw order). The clicks of one press
/// run back to front in draw order, each exactly as a player's click (`click()`); a button that
/// an earlier click of the same press took out of play is skipped.
class Button : public UiControl {
 public:
  /// A key of this button and how it reaches it.
  struct Key {
    std::int32_t code;
    KeyReach reach;
  };

  std::function<void()> onClick;

  Button() = default;
  /// A button that runs `click` when clicked.
  explicit Button(std::function<void()> click) : onClick(std::move(click)) {}

  /// The first key of this button, if any.
  [[nodiscard]] std::optional<std::int32_t> shortcut() const;
  /// Makes `key` the button's only key (reach `Topmost`), or clears every key.
  void setShortcut(std::optional<std::int32_t> key);
  /// Adds a key; a key the button already has takes the new reach.
  void addKey(std::int32_t key, KeyReach reach = KeyReach::Topmost);
  /// Takes a key off the button (nothing when it does not have it).
  void removeKey(std::int32_t key);
  /// Every key of the button, in the order they were added.
  [[nodiscard]] const std::vector<Key>& keys() const { return keys_; }
  /// How `key` reaches this button; nullopt when it is not one of its keys.
  [[nodiscard]] std::optional<KeyReach> reachOf(std::int32_t key) const;

  /// Runs `onClick` as a player's click does: nothing when not interactable or unbound.
  void click();

  /// Makes the keys work while the button is live.
  void enabled() override;
  /// Drops the hold and the keys.
  void disabled() override;

 protected:
  void controlReleased(bool over) override;

 private:
  void keysChanged();

  std::vector<Key> keys_;
};

}  // namespace sf
