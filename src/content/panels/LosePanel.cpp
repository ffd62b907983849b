/*
 * Builds the lose screen as an inactive root: a backdrop, then a card with the title, CONTINUE and
 * RETRY. The panel and both buttons are handed out through `Panels`, and the buttons still have no
 * click handler.
 */
#include "content/UiNames.h"
#include "content/panels/PanelParts.h"
#include "content/panels/Panels.h"
#include "content/panels/UiKit.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace content {

using namespace uikit;

void buildLosePanel(sf::Scene& scene, Panels& p) {
  auto& panel = panelRoot(scene, ui::kLosePanel, false);
  backdrop(scene, panel);
  auto& card = uikit::card(scene, "lose card", &panel, {540.0f, 1000.0f}, {900.0f, 820.0f});
  auto& boom = label(scene, "lose title", &card, {450.0f, 120.0f}, {820.0f, 150.0f}, "BOOM!", 130.0f, Ink::OnField);
  boom.color = opaque(kDanger);
  label(scene, "lose caption", &card, {450.0f, 240.0f}, {820.0f, 70.0f}, "you hit a bomb", 54.0f);

  // button() puts the caption on the button's own object. That text is cleared below, and two
  // child labels stand in for it, both centred at x 370, half of the 740 wide button.
  auto& cont = button(scene, ui::kContinueButton, &card, {450.0f, 440.0f}, {740.0f, 200.0f}, "CONTINUE", 80.0f,
                      Look::Good);
  // The caption sits high so the ad hint fits under it.
  cont.object().get<sf::Label>()->text.clear();
  label(scene, "continue caption", &cont.object(), {370.0f, 78.0f}, {700.0f, 100.0f}, "CONTINUE", 80.0f, Ink::OnColor);
  label(scene, "continue hint", &cont.object(), {370.0f, 150.0f}, {700.0f, 50.0f}, "watch an ad", 40.0f, Ink::OnColor);
  p.continueButton = &cont;
  p.retryButton = &button(scene, ui::kRetryButton, &card, {450.0f, 680.0f}, {740.0f, 180.0f}, "RETRY", 76.0f,
                          Look::Secondary);
  p.faildmenu = &panel;
}

}  // namespace content
