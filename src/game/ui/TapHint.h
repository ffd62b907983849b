#pragma once
#include "engine/core/Component.h"

namespace sf {
class SceneObject;
}

namespace game {

/// The one rule, told once: on the first level of a fresh save `hint` shows over the field
/// until the first shot, which hides it; "taphint" is stored when the scene ends (after the
/// level's own save), so it never comes back and no shot's frame waits on a write.
class TapHint : public sf::Component {
 public:
  /// The record that remembers the hint was seen (a bool, absent on a fresh save).
  static constexpr const char* kRecord = "taphint";

  sf::SceneObject* hint = nullptr;

  void describe(sf::Fields& fields) override;
  /// Shows the hint on level 1 when the record is absent, else hides it (the save is loaded by then).
  void startUp() override;
  /// A shot was fired: the first one while the hint shows takes it away for good.
  void shot();
  /// Stores the record once the hint has gone with a shot.
  void removed() override;

 private:
  bool gone_ = false;
};

}  // namespace game
