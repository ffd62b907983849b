/*
 * Derives the card's badges afresh each frame from the shared gun number and the purchase's price,
 * so a change made by another card shows without a notification. A press only adds the timed
 * shortage line and the shake.
 */
#include "game/shop/ShopCard.h"

#include "engine/core/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TextFormat.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiShake.h"
#include "game/shop/buygun.h"
#include "game/state/SharedState.h"

namespace game {

namespace {

void show(sf::SceneObject* obj, bool on) {
  if (!obj || obj->isActive() == on) return;
  if (on) {
    obj->activate();
  } else {
    obj->deactivate();
  }
}

}  // namespace

// `gun` is left out: the default gun's card has none.
void ShopCard::describe(sf::Fields& fields) {
  fields("equipped", equipped);
  fields("owned", owned);
  fields("need", need);
  fields("shake", shake);
}

void ShopCard::startUp() { badges(); }

void ShopCard::frameStep() {
  if (needLeft_ > 0.0f) needLeft_ -= deltaTime();
  badges();
}

void ShopCard::pressed() {
  // A purchase that went through leaves the price at 0.
  if (!gun || gun->price <= 0) return;
  // A price still above 0 after the purchase ran means that the balance fell short: price 500 with
  // 320 coins gives "need 180 more".
  if (need) need->text = "need " + sf::formatInt(gun->price - coincollectionShared::coinspr) + " more";
  needLeft_ = kNeedSeconds;
  if (shake) shake->shake(18.0f, 0.35f);
  badges();
}

void ShopCard::badges() {
  const bool inUse = shopmechanismShared::gunNo == gunNo;
  const bool bought = !gun || gun->price == 0;
  show(equipped, inUse);
  show(owned, bought && !inUse);
  // Price 0 hides the line at once, even with time left on it.
  if (need) show(&need->object(), needLeft_ > 0.0f && !bought);
}

}  // namespace game
