/*
 * Builds the gun shop and the prompt that leads to it. A table of offers drives the buy buttons:
 * each slot gets a card, a price tag and a `buygun`, and is stored in `Panels` under the same
 * index. The free default gun uses the same card layout in the cell after the last slot. Only the
 * prompt's LATER button gets a click handler here.
 */
#include <cstddef>
#include <cstdint>
#include <string>

#include "content/UiNames.h"
#include "content/anim/ClipLibrary.h"
#include "content/panels/PanelParts.h"
#include "content/panels/Panels.h"
#include "content/panels/UiKit.h"
#include "engine/core/Scene.h"
#include "engine/core/TextFormat.h"
#include "engine/media/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/shop/buygun.h"
#include "game/shop/menucoincounter.h"
#include "game/state/Balance.h"

namespace content {

using namespace uikit;

namespace {

// Sized for gridCell(): columns 470 apart leave a gap of 30 between buttons, and rows 275 apart
// leave 15.
constexpr glm::vec2 kGunButton{440.0f, 260.0f};

// The price is a pointer to a member, so the table can be constexpr while the amount is still read
// from `game::tuning` when the shop is built.
struct GunOffer {
  const char* key;  // names the button and its tag; the tag's path is its save record
  const char* title;
  glm::vec3 color;
  std::int32_t game::Balance::*price;
};

// Slot order of the shop: sci-fi, gold, pistol, water, candy.
constexpr GunOffer kOffers[Panels::kGuns] = {
    {ui::kScifi, "SCI-FI GUN", sf::rgb(0x3CD3E6), &game::Balance::scifiGunPrice},
    {ui::kGold, "GOLD GUN", sf::rgb(0xFFC93C), &game::Balance::goldGunPrice},
    {ui::kPistol, "PISTOL", sf::rgb(0x6F7482), &game::Balance::pistolPrice},
    {ui::kWater, "WATER GUN", sf::rgb(0x3A8DFF), &game::Balance::waterGunPrice},
    {ui::kCandy, "CANDY GUN", sf::rgb(0xFF6FB5), &game::Balance::candyGunPrice},
};

// Fills two columns from left to right, then down; i / 2 is meant as integer division. Slot 3
// gives column 735 and row 1, so y is 425 + 275 = 700.
glm::vec2 gridCell(std::size_t i) {
  return {i % 2 == 0 ? 265.0f : 735.0f, 425.0f + static_cast<float>(i / 2) * 275.0f};
}

// Builds the part shared by paid and free guns: the face, the name and a colour swatch. The strip
// around y 205 is left empty for the caller's "OWNED", price tag or "FREE".
sf::Button& gunButton(sf::Scene& scene, sf::SceneObject& card, const std::string& key, glm::vec2 center,
                      const char* title, glm::vec3 color) {
  auto& obj = element(scene, ui::buyButton(key), &card, center, kGunButton);
  auto& img = shape(obj, kCream, kRadius);
  img.shadow = true;
  img.shadowOffset = {0.0f, 6.0f};
  img.shadowColor = {0.0f, 0.0f, 0.0f, 0.2f};
  label(scene, key + " name", &obj, {220.0f, 62.0f}, {400.0f, 70.0f}, title, 48.0f);
  auto& swatch = element(scene, key + " swatch", &obj, {220.0f, 128.0f}, {240.0f, 36.0f});
  shape(swatch, color, 18.0f);
  return obj.add<sf::Button>();
}

// `slot` indexes both `kOffers` and the arrays in `Panels`, so it must stay below kGuns. "OWNED"
// is created before the tag and at the same centre, because the later sibling has to lie on top.
void buyButton(sf::Scene& scene, sf::SceneObject& card, std::size_t slot, Panels& p) {
  const GunOffer& offer = kOffers[slot];
  const std::string key = offer.key;
  auto& btn = gunButton(scene, card, key, gridCell(slot), offer.title, offer.color);
  auto& owned = label(scene, key + " owned", &btn.object(), {220.0f, 205.0f}, {300.0f, 60.0f}, "OWNED", 44.0f);
  owned.color = opaque(kGood);
  // The tag covers "OWNED" until the gun is bought.
  auto& tag = element(scene, ui::priceTag(key), &btn.object(), {220.0f, 205.0f}, {300.0f, 76.0f});
  shape(tag, palette::kAccent, 38.0f);
  coin(scene, key + " tag coin", &tag, {44.0f, 38.0f}, 52.0f);
  auto& price = label(scene, ui::priceLabel(key), &tag, {172.0f, 38.0f}, {220.0f, 70.0f},
                      sf::formatInt(game::tuning.*offer.price), 46.0f, Ink::OnColor);

  auto& gun = btn.object().add<game::buygun>();
  // Taken from the same field as the label above, so the shown price and the charged one agree.
  // Both are read once, here.
  gun.price = game::tuning.*offer.price;
  gun.pricetext = &price;
  gun.tag = &tag;
  p.buyButtonObjects[slot] = &btn.object();
  p.buyButtons[slot] = &btn;
  p.buyguns[slot] = &gun;
}

}  // namespace

void buildShopPanel(sf::Scene& scene, Panels& p) {
  auto& panel = panelRoot(scene, ui::kShopCanvas, false);
  backdrop(scene, panel);
  auto& card = uikit::card(scene, "shop card", &panel, {540.0f, 900.0f}, {1000.0f, 1560.0f});
  label(scene, "shop title", &card, {500.0f, 90.0f}, {900.0f, 100.0f}, "GUN SHOP", 84.0f);
  auto& balance = coinBalance(scene, ui::kShopBalance, &card, {500.0f, 210.0f});
  // This counter is separate from the menu's and is not kept in `Panels`.
  balance.object().add<game::menucoincounter>().coincountertext = &balance;

  for (std::size_t slot = 0; slot < Panels::kGuns; ++slot) buyButton(scene, card, slot, p);
  // Index kGuns is one past the last buy slot: cell 5, at x 735 and y 425 + 2 * 275 = 975.
  auto& classic = gunButton(scene, card, "default", gridCell(Panels::kGuns), "CLASSIC GUN", palette::kWood);
  label(scene, "default free", &classic.object(), {220.0f, 205.0f}, {300.0f, 60.0f}, "FREE", 44.0f).color = opaque(
      kGood);
  p.defaultGunButton = &classic;

  p.rewardAdButton = &button(scene, "reward ad button", &card, {500.0f, 1228.0f}, {880.0f, 170.0f},
                             "WATCH AN AD FOR 150 COINS", 50.0f, Look::Good);
  // Starts empty and is handed out so that the text can be filled in later.
  p.adText = &label(scene, "ad text", &card, {500.0f, 1346.0f}, {880.0f, 60.0f}, "", 44.0f);
  p.shopBackButton = &button(scene, ui::kShopBackButton, &card, {500.0f, 1462.0f}, {480.0f, 160.0f}, "BACK", 68.0f,
                             Look::Secondary);
  p.shopcanvas = &panel;
}

void buildStorePrompt(sf::Scene& scene, Panels& p) {
  auto& prompt = panelRoot(scene, ui::kStorePrompt, false);
  backdrop(scene, prompt);
  auto& card = uikit::card(scene, ui::kStoreCard, &prompt, {540.0f, 960.0f}, {860.0f, 790.0f});
  // The animator sits on the card, not on the prompt root, so its states apply to the card and not
  // to the backdrop.
  p.storeAnimator = &card.add<sf::Animator>();
  addStoreStates(*p.storeAnimator);
  auto& title = label(scene, "store title", &card, {430.0f, 100.0f}, {800.0f, 100.0f}, "NEW GUN READY!", 76.0f,
                      Ink::OnField);
  // Replaces only the letter colour; the dark outline that Ink::OnField set stays.
  title.color = opaque(palette::kAccent);
  label(scene, "store line 1", &card, {430.0f, 200.0f}, {800.0f, 60.0f}, "you have enough coins", 48.0f);
  label(scene, "store line 2", &card, {430.0f, 262.0f}, {800.0f, 60.0f}, "to buy the pistol", 48.0f);
  p.storeShopButton = &button(scene, ui::kStoreShopButton, &card, {430.0f, 440.0f}, {620.0f, 180.0f}, "GO TO SHOP",
                              76.0f);
  auto& later = button(scene, ui::kStoreLaterButton, &card, {430.0f, 655.0f}, {620.0f, 160.0f}, "LATER", 64.0f,
                       Look::Secondary);
  // Hides the whole prompt, backdrop included. `prompt` is a reference to the scene's object, so
  // the capture stays valid after this function returns.
  later.onClick = [&prompt] { prompt.deactivate(); };
  p.storeLaterButton = &later;
  p.storefade = &prompt;
}

}  // namespace content
