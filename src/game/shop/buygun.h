#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "game/state/SharedState.h"

namespace sf {
class Label;
class SceneObject;
}  // namespace sf

namespace game {

/// One buy button of the gun shop: buys (or, once bought, selects) its gun.
class buygun : public sf::Component, public buygunShared {
 public:
  /// The gun's price; the saved price replaces it at the shop's start-up, a purchase makes it 0.
  std::int32_t price = 0;
  sf::Label* pricetext = nullptr;
  /// Shown while the gun is not bought; a purchase hides it and saves it whole.
  sf::SceneObject* tag = nullptr;
  /// Shown by a purchase; together they show the bought gun.
  sf::SceneObject* GunL = nullptr;
  sf::SceneObject* GunR = nullptr;
  /// Hidden by a purchase.
  sf::SceneObject* Gunholder = nullptr;
  /// Hidden by a purchase: the guns not bought here.
  std::vector<sf::SceneObject*> other;

  void describe(sf::Fields& fields) override;
  /// Buys the gun when the balance covers the price; every record of the purchase is written
  /// in one store transaction.
  void Buy();

  void frameStep() override;

 private:
  sf::SceneObject* saveload = nullptr;
};

}  // namespace game
