/*
 * Carries out a purchase in memory and on screen first, then writes its records in one commit.
 * `Buy` also serves a gun already bought: its price is 0, so the balance check passes, nothing is
 * deducted and the gun is simply selected.
 */
#include "game/shop/buygun.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TextFormat.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/Label.h"
#include "game/save/SaveLoad.h"
#include "game/save/SaveTransaction.h"
#include "game/shop/shopmechanism.h"
#include "game/state/Saturating.h"
#include "platform/common/SaveStore.h"

namespace game {

namespace {

void show(sf::SceneObject* obj, bool on) {
  if (obj) obj->setActive(on);
}

}  // namespace

void buygun::describe(sf::Fields& fields) {
  fields("pricetext", pricetext);
  fields("tag", tag);
  fields("GunL", GunL);
  fields("GunR", GunR);
  fields("Gunholder", Gunholder);
  fields("other", other);
}

void buygun::frameStep() {
  if (pricetext) pricetext->text = sf::formatInt(price);
}

void buygun::Buy() {
  std::int32_t& balance = coincollectionShared::coinspr;
  if (balance < price) {
    log().write("not enough moneym");
    return;
  }
  if (sf::SceneObject* sound = scene().find("gunchange")) {
    if (auto* source = sound->get<sf::AudioSource>()) source->play();
  }
  balance = saturatingSub(balance, price);
  // The price must be 0 before `setgunvar` runs below, because that call saves the button's
  // current price.
  price = 0;

  // Coins, tag, "var" and the gun's records go to the store together: a purchase is kept whole
  // or not at all.
  SaveTransaction t;
  saveload = scene().find("save and load");
  if (auto* records = saveload ? saveload->get<SaveLoad>() : nullptr) records->savecoin(t);
  show(GunL, true);
  show(GunR, true);
  show(tag, false);
  show(Gunholder, false);
  // The counter stops at 7: 6 becomes 7, and 7 stays. Its new value, as text, is the key under
  // which the tag is saved.
  if (var <= 6) var += 1;
  if (tag) t.save(sf::formatInt(var), *tag);
  t.save("var", var);
  for (sf::SceneObject* obj : other) show(obj, false);
  // `setgunvar` finds the gun in use by which models are active, so it has to follow the showing
  // and hiding above.
  if (sf::SceneObject* shop = scene().find("shopmech")) {
    if (auto* mech = shop->get<shopmechanism>()) mech->setgunvar(t);
  }
  t.commit(engine().services().find<sf::SaveStore>(), log());
}

}  // namespace game
