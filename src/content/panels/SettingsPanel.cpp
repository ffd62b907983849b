/*
 * Builds the settings panel and the debug labels, both inactive at first. The vibration toggle and
 * the volume slider are assembled from plain shapes, then tied to the game components that act on
 * them. The toggle's change handler is set here, while BACK is only handed out through `Panels`.
 */
#include "content/UiNames.h"
#include "content/panels/PanelParts.h"
#include "content/panels/Panels.h"
#include "content/panels/UiKit.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/FillImage.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiElement.h"
#include "game/ui/debugscript.h"
#include "game/ui/togglescript.h"
#include "game/ui/volumechnager.h"

namespace content {

using namespace uikit;

namespace {

// The object itself is the OFF face; the ON face is a child stretched over it, so it hides OFF
// whenever it is shown. Both use radius 80, half the height of 160.
sf::Toggle& vibrationToggle(sf::Scene& scene, sf::SceneObject& card) {
  auto& obj = element(scene, "vibration toggle", &card, {680.0f, 260.0f}, {240.0f, 160.0f});
  shape(obj, kMuted, 80.0f);
  text(obj, "OFF", 56.0f);
  auto& on = fill(scene, "vibration on", &obj);
  shape(on, kGood, 80.0f);
  text(on, "ON", 56.0f, Ink::OnColor);
  auto& toggle = obj.add<sf::Toggle>(true);
  toggle.setCheckmark(on);
  return toggle;
}

// The fill and the handle are children of the track and must exist before the slider is given
// them. The fill repeats the track's radius of 30 so their ends line up.
sf::Slider& volumeSlider(sf::Scene& scene, sf::SceneObject& card) {
  auto& track = element(scene, "volume slider", &card, {450.0f, 560.0f}, {700.0f, 60.0f});
  shape(track, palette::kTextDark, 30.0f, 0.15f);
  auto& fillObj = fill(scene, "volume fill", &track);
  fillObj.add<sf::FillImage>(opaque(palette::kAccent)).cornerRadius = 30.0f;
  auto& handle = scene.create("volume handle", &track);
  // Anchored to the right end of the track at half height, which matches a slider that starts
  // full. The 120 box with radius 60 makes a round knob.
  handle.add<sf::UiElement>(glm::vec2(1.0f, 0.5f), glm::vec2(120.0f), glm::vec2(0.5f));
  auto& knob = shape(handle, kWhite, 60.0f);
  knob.shadow = true;
  auto& slider = track.add<sf::Slider>(0.0f, 1.0f, 1.0f);
  slider.setFill(fillObj);
  slider.setHandle(handle);
  return slider;
}

}  // namespace

void buildSettingsPanel(sf::Scene& scene, Panels& p) {
  auto& panel = panelRoot(scene, ui::kSettingsCanvas, false);
  backdrop(scene, panel);
  auto& card = uikit::card(scene, "settings card", &panel, {540.0f, 900.0f}, {900.0f, 1000.0f});
  label(scene, "settings title", &card, {450.0f, 90.0f}, {820.0f, 100.0f}, "SETTINGS", 84.0f);

  label(scene, "vibration caption", &card, {270.0f, 260.0f}, {440.0f, 90.0f}, "VIBRATION", 60.0f);
  auto& toggle = vibrationToggle(scene, card);
  auto& ts = card.add<game::togglescript>();
  ts.mytoggle = &toggle;
  // The new value is ignored because `togglescript` already has the toggle through `mytoggle`. The
  // component is captured by reference, so it must live as long as the toggle can fire.
  toggle.onValueChanged = [&ts](bool) { ts.toggle(); };
  p.vibrationToggle = &toggle;
  p.togglescript = &ts;

  label(scene, "volume caption", &card, {450.0f, 450.0f}, {820.0f, 90.0f}, "VOLUME", 60.0f);
  auto& volume = volumeSlider(scene, card);
  p.volumeSlider = &volume;
  // The master volume must follow the restored setting before the panel is ever opened.
  auto& mixer = scene.create("volume");
  // Sits on a root object of its own, since the card is under a panel that starts inactive.
  auto& changer = mixer.add<game::volumechnager>();
  changer.slider = &volume;
  p.volumechnager = &changer;

  label(scene, "keys caption", &card, {450.0f, 712.0f}, {820.0f, 60.0f}, "P or ESC: pause    M: mute", 40.0f);

  p.settingsBackButton = &button(scene, "settings back button", &card, {450.0f, 860.0f}, {500.0f, 170.0f}, "BACK",
                                 68.0f, Look::Secondary);
  p.settingcanvas = &panel;
}

void buildDebugLabels(sf::Scene& scene, Panels& p) {
  auto& root = panelRoot(scene, "debug labels", false);
  // Makes one left-aligned line. A 540 wide box centred at x 300 runs from 30 to 570, so the text
  // starts 30 from the left edge.
  auto line = [&](const char* name, float y, const char* value) -> sf::Label& {
    auto& l = label(scene, name, &root, {300.0f, y}, {540.0f, 56.0f}, value, 40.0f, Ink::OnField);
    l.align = sf::Label::Align::Left;
    return l;
  };
  auto& ds = root.add<game::debugscript>();
  ds.a = &line("debug a", 1620.0f, "");
  ds.b = &line("debug b", 1680.0f, "");
  ds.c = &line("debug c", 1740.0f, "debug (F2)");
  // The key is bound on the scene, not on the root, and flips whatever state the root is in. The
  // root is captured by reference and must outlive the binding.
  scene.bindKey(kDebugKey, [&root] { root.setActive(!root.isActive()); });
  p.debugLabels = &root;
  p.debugscript = &ds;
}

}  // namespace content
