#pragma once
#include "engine/core/Component.h"
#include "game/state/SharedState.h"

namespace sf {
class Animator;
class FillImage;
class Label;
}  // namespace sf

namespace game {

/// The XP meter: turns the field's speed into the bar, the x1..x5 multiplier and the shown
/// score, lets the pace settle back while the pointer is not held on it, and shows compliments.
class xpindicator : public sf::Component, public xpindicatorShared {
 public:
  sf::FillImage* XpBar = nullptr;
  sf::Label* xptext = nullptr;
  sf::Label* scoretext = nullptr;
  sf::Label* complement = nullptr;
  sf::Animator* comp = nullptr;
  /// Colour drive: speed × 0.2 − 1, recomputed every fixed step.
  float incr = 0.0f;
  /// The pointer is held on this object.
  bool mouseDown = false;

  void describe(sf::Fields& fields) override;
  /// A random compliment on `complement`, with "companim" on `comp`.
  void complementText();

  void fixedStep() override;
  void pointerPressed() override;
  void pointerReleased() override;
  /// A hold cut short by hiding the meter never gets its release.
  void disabled() override;

 private:
  void xptextf();
};

}  // namespace game
