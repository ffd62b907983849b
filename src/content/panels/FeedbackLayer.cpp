/*
 * Builds the layer for hit feedback: a full-screen flash, a holder for score popups and the
 * template the popups are made from. It hands all three to the rest of the game through pointers
 * in Panels.
 */
#include "content/panels/PanelParts.h"
#include "content/panels/Panels.h"
#include "content/panels/UiKit.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/ui/FloatingText.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenFlash.h"
#include "engine/ui/UiElement.h"

namespace content {

using namespace uikit;

namespace {

// A "+N": outlined text that the hit feedback places, colours and sets going.
const sf::Template& popupTemplate() {
  // Made on the first call and kept until the program ends, so the pointer stored in Panels stays
  // valid.
  static const sf::Template popup = [] {
    sf::Template t;
    t.name = "score popup";
    t.build = [](sf::SceneObject& root) {
      root.add<sf::UiElement>(glm::vec2(0.0f), glm::vec2(420.0f, 130.0f), glm::vec2(0.5f));
      auto& l = text(root, "", 84.0f, Ink::OnField);
      l.effectSize = 8.0f;
      root.add<sf::FloatingText>();
    };
    return t;
  }();
  return popup;
}

}  // namespace

void buildFeedbackLayer(sf::Scene& scene, Panels& p) {
  auto& flash = fill(scene, "screen flash", nullptr);
  // Starts fully transparent, so the white sheet is not seen until its opacity is raised.
  shape(flash, kWhite, 0.0f).opacity = 0.0f;
  p.screenFlash = &flash.add<sf::ScreenFlash>();
  p.popups = &fill(scene, "popups", nullptr);
  p.popup = &popupTemplate();
}

}  // namespace content
