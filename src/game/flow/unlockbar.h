#pragma once
#include "engine/core/Component.h"
#include "game/state/SharedState.h"

namespace sf {
class FillImage;
class Label;
class SceneObject;
}  // namespace sf

namespace game {

/// The four fruit-unlock bars (grapes, pineapple, guava, papaya): their display every frame
/// and the step each completed level adds to the bar of the current stage.
class unlockbar : public sf::Component, public unlockbarShared {
 public:
  sf::FillImage* fill = nullptr;
  sf::FillImage* fillpine = nullptr;
  sf::FillImage* fillguava = nullptr;
  sf::FillImage* fillpapaya = nullptr;
  sf::Label* counter = nullptr;
  sf::Label* counterpine = nullptr;
  sf::Label* counterguava = nullptr;
  sf::Label* counterpapaya = nullptr;
  /// Gates: the matching bar takes a step only while its object is active.
  sf::SceneObject* pineapple = nullptr;
  sf::SceneObject* guava = nullptr;
  sf::SceneObject* papaya = nullptr;

  void describe(sf::Fields& fields) override;
  void fillfruitgrapes();
  void fillfruitpine();
  void fillfruitguava();
  void fillfruitpapaya();

  void frameStep() override;

 private:
  void graphicUpdate();
  void tenthStep(float& fillValue, const sf::SceneObject& gate, int nextStage);
};

}  // namespace game
