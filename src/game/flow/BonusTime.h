#pragma once
#include "engine/core/Component.h"

namespace sf {
class FillImage;
class Label;
class SceneObject;
}  // namespace sf

namespace game {

/// The bonus time between a full level bar and the level-complete sequence, made visible:
/// while the level flow's delayed call "levelup" is pending, `bar` shows, `fill` drains with
/// the time left and `countdown` shows the seconds still to go. A bomb that cancels the call
/// hides it; a resume that schedules it again starts it again.
class BonusTime : public sf::Component {
 public:
  /// Carries the `GameManager`.
  sf::SceneObject* GameManagers = nullptr;
  sf::SceneObject* bar = nullptr;
  sf::FillImage* fill = nullptr;
  sf::Label* countdown = nullptr;

  void describe(sf::Fields& fields) override;
  void frameStep() override;

 private:
  float total_ = 0.0f;  // the wait as first seen, for the fill
};

}  // namespace game
