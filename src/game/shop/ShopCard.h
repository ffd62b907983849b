#pragma once
#include "engine/core/Component.h"

namespace sf {
class Label;
class SceneObject;
class UiShake;
}  // namespace sf

namespace game {

class buygun;

/// A gun's card in the shop, around the purchase rules: the EQUIPPED badge on the gun in use
/// (`shopmechanism.gunNo`), OWNED on a bought one (price 0), the price tag otherwise; a press
/// that the balance did not cover shakes the card and says how many coins are missing.
class ShopCard : public sf::Component {
 public:
  /// Seconds the "need N more" line stays.
  static constexpr float kNeedSeconds = 1.6f;

  int gunNo = 0;
  /// The card's purchase; none for the default gun, which is always owned.
  buygun* gun = nullptr;
  sf::SceneObject* equipped = nullptr;
  sf::SceneObject* owned = nullptr;
  /// Shows "need N more"; its object is hidden while there is nothing to say.
  sf::Label* need = nullptr;
  sf::UiShake* shake = nullptr;

  void describe(sf::Fields& fields) override;
  void startUp() override;
  void frameStep() override;
  /// The card's button was pressed and the purchase has run.
  void pressed();

 private:
  void badges();

  float needLeft_ = 0.0f;
};

}  // namespace game
