/*
 * Ties the gun models, the buy buttons and the saved records together through the shared `gunNo`.
 * Start-up loads the prices into the buttons; `setgun` turns the number into a visible model, and
 * `setgunvar` goes the other way, from visible model to number and records. Button slots run one
 * below the gun numbers: slot 0 belongs to gun 1, slot 4 to gun 5.
 */
#include "game/shop/shopmechanism.h"

#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TextFormat.h"
#include "engine/media/AudioSource.h"
#include "game/shop/buygun.h"
#include "platform/common/SaveStore.h"

namespace game {

namespace {

bool shown(const sf::SceneObject* model) { return model && model->isActive(); }

}  // namespace

void shopmechanism::describe(sf::Fields& fields) {
  fields("scifigun", scifigun);
  fields("goldgun", goldgun);
  fields("pistol", pistol);
  fields("watergun", watergun);
  fields("candygun", candygun);
  fields("nerf", nerf);
  fields("gunchange", gunchange);
  fields("buttons", buttons);
}

sf::SaveStore* shopmechanism::store() const { return engine().services().find<sf::SaveStore>(); }

buygun* shopmechanism::button(std::size_t slot) const {
  if (slot >= buttons.size() || !buttons[slot]) return nullptr;
  return buttons[slot]->get<buygun>();
}

void shopmechanism::startUp() { loadgunprice(); }

void shopmechanism::loadgunprice() {
  sf::SaveStore* s = store();
  // Without a store the buttons keep the prices they already have.
  if (!s) return;
  struct Price {
    const char* key;
    std::size_t slot;
    std::int32_t def;
  };
  for (const Price& p : {Price{"pistolprice", 2, tuning.pistolPrice}, Price{"goldgunprice", 1, tuning.goldGunPrice},
                         Price{"scifiprice", 0, tuning.scifiGunPrice}, Price{"candygunprice", 4, tuning.candyGunPrice},
                         Price{"watergunprice", 3, tuning.waterGunPrice}}) {
    std::int32_t price = s->load(p.key, p.def);
    // A negative price would pass the balance check in `Buy`, so the default replaces it: -5 with
    // a default of 300 loads as 300. Zero is kept, since it marks a bought gun.
    if (price < 0) {
      log().write("save: record \"" + std::string(p.key) + "\" held " + sf::formatInt(price) + "; using " +
                  sf::formatInt(p.def));
      price = p.def;
    }
    if (buygun* b = button(p.slot)) b->price = price;
  }
}

void shopmechanism::setgun() {
  sf::SceneObject* model = nullptr;
  switch (gunNo) {
    case 1: model = scifigun; break;
    case 2: model = goldgun; break;
    case 3: model = pistol; break;
    case 4: model = watergun; break;
    case 5: model = candygun; break;
    default: return;  // 0: the scene's own set-up with the default gun stays
  }
  // The default gun is hidden for numbers 1 to 5 even if the chosen model's field is unset.
  if (nerf) nerf->deactivate();
  if (model) model->activate();
}

void shopmechanism::setgunvar() {
  SaveTransaction t;
  setgunvar(t);
  t.commit(store(), log());
}

// Adds to the caller's transaction without committing, so that a purchase can store these records
// with its own. With no model active `gunNo` stays as it was; with several, each one's price is
// saved and the last one checked sets the number.
void shopmechanism::setgunvar(SaveTransaction& t) {
  auto savePrice = [&](const char* key, std::size_t slot) {
    if (const buygun* b = button(slot)) t.save(key, b->price);
  };
  if (shown(scifigun)) {
    gunNo = 1;
    savePrice("scifiprice", 0);
    t.logAfterCommit("sci fi gun");
  }
  if (shown(goldgun)) {
    gunNo = 2;
    savePrice("goldgunprice", 1);
  }
  if (shown(pistol)) {
    gunNo = 3;
    // The shared flag changes at once, while its record waits for the commit.
    GameManagerShared::pistol = true;
    t.save("pistol", true);
    savePrice("pistolprice", 2);
  }
  if (shown(watergun)) {
    gunNo = 4;
    savePrice("watergunprice", 3);
  }
  if (shown(candygun)) {
    gunNo = 5;
    savePrice("candygunprice", 4);
  }
  saveVar(t);
}

void shopmechanism::saveVar() {
  SaveTransaction t;
  saveVar(t);
  t.commit(store(), log());
}

void shopmechanism::saveVar(SaveTransaction& t) { t.save("gunNo", gunNo); }

// Going back to the default gun saves the number alone; the prices are untouched, so bought guns
// stay bought.
void shopmechanism::defaultgun() {
  if (gunchange) gunchange->play();
  gunNo = 0;
  if (nerf) nerf->activate();
  for (sf::SceneObject* model : {watergun, goldgun, pistol, candygun, scifigun}) {
    if (model) model->deactivate();
  }
  saveVar();
}

}  // namespace game
