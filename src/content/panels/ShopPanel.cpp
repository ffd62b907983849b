#include <cstddef>
#include <cstdint>
#include <string>

#include "content/UiNames.h"
#include "content/anim/ClipLibrary.h"
#include "content/guns/GunModels.h"
#include "content/panels/PanelParts.h"
#include "content/panels/Panels.h"
#include "content/panels/UiKit.h"
#include "engine/core/Scene.h"
#include "engine/core/TextFormat.h"
#include "engine/media/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/UiShake.h"
#include "game/shop/ShopCard.h"
#include "game/shop/buygun.h"
#include "game/shop/menucoincounter.h"
#include "game/state/Balance.h"

namespace content {

using namespace uikit;

namespace {

constexpr glm::vec2 kGunButton{440.0f, 260.0f};

constexpr glm::vec2 kBadge{300.0f, 72.0f};
constexpr glm::vec2 kBadgeAt{220.0f, 212.0f};

struct GunOffer {
  const char* key;  // names the button and its tag; the tag's path is its save record
  const char* title;
  std::int32_t game::Balance::*price;
};

// Slot order of the shop: sci-fi, gold, pistol, water, candy (gun numbers 1 to 5).
constexpr GunOffer kOffers[Panels::kGuns] = {
    {ui::kScifi, "SCI-FI GUN", &game::Balance::scifiGunPrice}, {ui::kGold, "GOLD GUN", &game::Balance::goldGunPrice},
    {ui::kPistol, "PISTOL", &game::Balance::pistolPrice},      {ui::kWater, "WATER GUN", &game::Balance::waterGunPrice},
    {ui::kCandy, "CANDY GUN", &game::Balance::candyGunPrice},
};

sf::SceneObject& badge(sf::Scene& scene, const std::string& name, sf::SceneObject& card, const char* caption,
                       glm::vec3 color, glm::vec2 size = kBadge) {
  auto& obj = element(scene, name, &card, kBadgeAt, size);
  shape(obj, color, size.y * 0.5f);
  text(obj, caption, 42.0f, Ink::OnColor);
  return obj;
}

glm::vec2 gridCell(std::size_t i) {
  return {i % 2 == 0 ? 265.0f : 735.0f, 425.0f + static_cast<float>(i / 2) * 275.0f};
}

// A gun's card: its name, its picture rendered from its model, and the row of badges whose
// `ShopCard` is returned; the price tag, where there is one, goes in that row before the badges.
sf::Button& gunButton(sf::Scene& scene, sf::SceneObject& card, const std::string& key, glm::vec2 center,
                      const char* title, std::size_t gunNo) {
  auto& obj = element(scene, ui::buyButton(key), &card, center, kGunButton);
  auto& img = shape(obj, kCream, kRadius);
  img.shadow = true;
  img.shadowOffset = {0.0f, 6.0f};
  img.shadowColor = {0.0f, 0.0f, 0.0f, 0.2f};
  label(scene, key + " name", &obj, {220.0f, 40.0f}, {400.0f, 60.0f}, title, 44.0f);
  element(scene, key + " picture", &obj, {220.0f, 118.0f}, {400.0f, 118.0f}).add<sf::Picture>(guns::pictureName(gunNo));
  return obj.add<sf::Button>();
}

game::ShopCard& cardBadges(sf::Scene& scene, sf::Button& btn, const std::string& key, std::size_t gunNo, Panels& p) {
  sf::SceneObject& obj = btn.object();
  auto& c = obj.add<game::ShopCard>();
  c.gunNo = static_cast<int>(gunNo);
  c.owned = &badge(scene, key + " owned", obj, "OWNED", sf::rgb(0x8A93A6));
  c.equipped = &badge(scene, key + " equipped", obj, "EQUIPPED", kGood);
  auto& need = badge(scene, key + " need", obj, "", kDanger, {400.0f, 72.0f});
  c.need = need.get<sf::Label>();
  c.shake = &obj.add<sf::UiShake>();
  need.deactivate();
  c.owned->deactivate();
  c.equipped->deactivate();
  p.shopCards[gunNo] = &c;
  return c;
}

void buyButton(sf::Scene& scene, sf::SceneObject& card, std::size_t slot, Panels& p) {
  const GunOffer& offer = kOffers[slot];
  const std::string key = offer.key;
  auto& btn = gunButton(scene, card, key, gridCell(slot), offer.title, slot + 1);
  auto& tag = element(scene, ui::priceTag(key), &btn.object(), kBadgeAt, {300.0f, 76.0f});
  shape(tag, palette::kAccent, 38.0f);
  coin(scene, key + " tag coin", &tag, {44.0f, 38.0f}, 52.0f);
  auto& price = label(scene, ui::priceLabel(key), &tag, {172.0f, 38.0f}, {220.0f, 70.0f},
                      sf::formatInt(game::tuning.*offer.price), 46.0f, Ink::OnColor);

  auto& gun = btn.object().add<game::buygun>();
  gun.price = game::tuning.*offer.price;
  gun.pricetext = &price;
  gun.tag = &tag;
  cardBadges(scene, btn, key, slot + 1, p).gun = &gun;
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
  balance.object().add<game::menucoincounter>().coincountertext = &balance;

  for (std::size_t slot = 0; slot < Panels::kGuns; ++slot) buyButton(scene, card, slot, p);
  auto& classic = gunButton(scene, card, "default", gridCell(Panels::kGuns), "CLASSIC GUN", 0);
  cardBadges(scene, classic, "default", 0, p);
  p.defaultGunButton = &classic;

  p.rewardAdButton = &button(scene, "reward ad button", &card, {500.0f, 1228.0f}, {880.0f, 170.0f},
                             "WATCH AN AD FOR 150 COINS", 50.0f, Look::Good);
  p.adText = &label(scene, "ad text", &card, {500.0f, 1346.0f}, {880.0f, 60.0f}, "", 44.0f);
  p.shopBackButton = &button(scene, ui::kShopBackButton, &card, {500.0f, 1462.0f}, {480.0f, 160.0f}, "BACK", 68.0f,
                             Look::Secondary);
  p.shopcanvas = &panel;
}

void buildStorePrompt(sf::Scene& scene, Panels& p) {
  auto& prompt = panelRoot(scene, ui::kStorePrompt, false);
  backdrop(scene, prompt);
  auto& card = uikit::card(scene, ui::kStoreCard, &prompt, {540.0f, 960.0f}, {860.0f, 790.0f});
  p.storeAnimator = &card.add<sf::Animator>();
  addStoreStates(*p.storeAnimator);
  auto& title = label(scene, "store title", &card, {430.0f, 100.0f}, {800.0f, 100.0f}, "NEW GUN READY!", 76.0f,
                      Ink::OnField);
  title.color = opaque(palette::kAccent);
  label(scene, "store line 1", &card, {430.0f, 200.0f}, {800.0f, 60.0f}, "you have enough coins", 48.0f);
  label(scene, "store line 2", &card, {430.0f, 262.0f}, {800.0f, 60.0f}, "to buy the pistol", 48.0f);
  p.storeShopButton = &button(scene, ui::kStoreShopButton, &card, {430.0f, 440.0f}, {620.0f, 180.0f}, "GO TO SHOP",
                              76.0f);
  auto& later = button(scene, ui::kStoreLaterButton, &card, {430.0f, 655.0f}, {620.0f, 160.0f}, "LATER", 64.0f,
                       Look::Secondary);
  later.onClick = [&prompt] { prompt.deactivate(); };
  p.storeLaterButton = &later;
  p.storefade = &prompt;
}

}  // namespace content
