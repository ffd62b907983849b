/*
 * Builds the start menu and the coin pill that the shop reuses. The balance label carries its own
 * `menucoincounter`, which holds a pointer back to the label it writes to. The buttons go into
 * `Panels` without click handlers.
 */
#include <string>

#include "content/UiNames.h"
#include "content/panels/PanelParts.h"
#include "content/panels/Panels.h"
#include "content/panels/UiKit.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/shop/menucoincounter.h"

namespace content {

using namespace uikit;

// `name` is the pill's name and also the prefix for the coin and the amount, so two pills need
// different names. The radius of 56 is half the height of 112, which rounds the ends fully.
sf::Label& coinBalance(sf::Scene& scene, const char* name, sf::SceneObject* parent, glm::vec2 center) {
  auto& pill = card(scene, name, parent, center, {420.0f, 112.0f}, kWhite, 56.0f);
  coin(scene, std::string(name) + " coin", &pill, {62.0f, 56.0f}, 80.0f);
  auto& amount = label(scene, ui::amountOf(name), &pill, {250.0f, 56.0f}, {300.0f, 100.0f}, "0", 64.0f);
  return amount;
}

// This root starts active, unlike the lose, settings and shop roots, and its backdrop is thin so
// the scene behind stays visible.
void buildMenuPanel(sf::Scene& scene, Panels& p) {
  auto& panel = panelRoot(scene, ui::kMenuCanvas, true);
  backdrop(scene, panel, 0.18f);
  label(scene, "menu title", &panel, {540.0f, 330.0f}, {1040.0f, 220.0f}, "Splatfall", 170.0f, Ink::OnField);
  p.leveltext = &label(scene, ui::kMenuLevel, &panel, {540.0f, 500.0f}, {900.0f, 110.0f}, "LEVEL 1", 84.0f,
                       Ink::OnField);

  auto& balance = coinBalance(scene, ui::kMenuBalance, &panel, {540.0f, 650.0f});
  auto& counter = balance.object().add<game::menucoincounter>();
  counter.coincountertext = &balance;
  p.menucoincounter = &counter;

  p.playButton = &button(scene, ui::kPlayButton, &panel, {540.0f, 910.0f}, {640.0f, 220.0f}, "PLAY", 110.0f);
  p.shopButton = &button(scene, ui::kShopButton, &panel, {540.0f, 1160.0f}, {640.0f, 170.0f}, "SHOP", 72.0f,
                         Look::Secondary);
  p.settingsButton = &button(scene, ui::kSettingsButton, &panel, {540.0f, 1360.0f}, {640.0f, 170.0f}, "SETTINGS", 72.0f,
                             Look::Secondary);
  p.quitButton = &button(scene, ui::kQuitButton, &panel, {540.0f, 1560.0f}, {640.0f, 170.0f}, "QUIT", 72.0f,
                         Look::Secondary);
  p.menuCanvas = &panel;
}

}  // namespace content
