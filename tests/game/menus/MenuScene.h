/*
 * Builds a main scene by hand for menu tests and gives them short ways to reach into it.
 * `buildMain` creates the panels, wires the level manager, special set-up, ad glue and menu script
 * to the same objects, and binds the buttons to component methods, so a press runs through the
 * real scripts. `Main` then looks objects up by path and returns components, label texts or played
 * animator states. A missing object or component ends the run in `need` and is never handed on as
 * null.
 */
#pragma once
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/media/AnimationClip.h"
#include "engine/media/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiElement.h"
#include "game/ads/MyAdsManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/levelup.h"
#include "game/flow/spacialmechanism.h"
#include "game/save/SaveLoad.h"
#include "game/shop/coincollection.h"
#include "game/ui/uiScript.h"

namespace menutest {

inline constexpr const char* kMainScene = "main_scene";

// Adds just one state with an empty clip, which is enough for tests that read the played state
// names. The reference is to the component in the scene, so callers may store its address.
inline sf::Animator& animator(sf::Scene& scene, const std::string& name, const char* state) {
  auto& a = scene.create(name).add<sf::Animator>();
  a.addState(state, std::make_shared<const sf::AnimationClip>());
  return a;
}

/// A control at a canvas point of `panel`, bound to `click`.
inline sf::SceneObject& button(sf::Scene& scene, const std::string& name, sf::SceneObject& panel, glm::vec2 center,
                               std::function<void()> click) {
  auto& obj = scene.create(name, &panel);
  obj.add<sf::UiElement>(glm::vec2(0.0f), glm::vec2(160.0f), glm::vec2(0.5f), center);
  // The handler moves into the button and lives as long as it does, so whatever it captures by
  // reference must last that long too.
  obj.add<sf::Button>(std::move(click));
  return obj;
}

/// The main scene with what the menus, the claim and the ads reach: the level flow with its
/// save component, the six panels (only the menu shown) with their controls, the win panel's
/// coin counter, the ad glue. The claim control adds the award, then runs the claim step.
inline void buildMain(sf::Scene& scene) {
  // Created ahead of the manager, which finds this object by name further down.
  scene.create("save and load").add<game::SaveLoad>();

  auto& menu = scene.create("menu");
  auto& gameplay = scene.create("gameplay");
  auto& shop = scene.create("shop");
  auto& settings = scene.create("settings");
  auto& win = scene.create("win");
  auto& lose = scene.create("lose");
  // Leaves the menu as the only visible panel, the state from which the tests begin.
  for (sf::SceneObject* panel : {&gameplay, &shop, &settings, &win, &lose}) panel->deactivate();
  auto& storefade = scene.create("storefade");
  storefade.deactivate();
  auto& bunchcoin = scene.create("bunchcoin", &win);
  // Hidden in its own right, not just through its parent, so showing the win panel does not bring
  // it up.
  bunchcoin.deactivate();

  auto& lv = scene.create("levelup").add<game::levelup>();
  // Walks over the addresses of the five fields, so each assignment lands in `lv` itself. All five
  // objects are called "item"; reach them through the fields, not by name.
  for (sf::SceneObject** item : {&lv.orange, &lv.grapes, &lv.pineapple, &lv.guava, &lv.papaya}) {
    *item = &scene.create("item");
    (*item)->deactivate();
  }
  lv.spacialimage = &scene.create("spacialimage");
  lv.scoring = &scene.create("scoring");

  auto& special = scene.create("spacialmechanism").add<game::spacialmechanism>();
  special.leveltext = &scene.create("spacialtext").add<sf::Label>();
  special.leveltext2 = &scene.create("spacialtext2").add<sf::Label>();
  special.score = &scene.create("score");
  // Uses the object made for `lv` just above, so both scripts work on one score panel;
  // `lv.scoring` must be set first.
  special.scoring = lv.scoring;
  special.spacialbar = &scene.create("spacialbar");
  special.nightbackground = &scene.create("night");
  special.daybackground = &scene.create("day");

  auto& gm = scene.create("GM").add<game::GameManager>();
  // One object serves two users: the manager holds its slider component, the special set-up holds
  // the object.
  auto& bar = scene.create("healthbar");
  gm.healthbar = &bar.add<sf::Slider>();
  special.healthbar = &bar;
  gm.leveltext = &scene.create("leveltext").add<sf::Label>();
  gm.SaveLoad = scene.find("save and load");
  // Both fields lead to the same object, the one that carries `levelup`.
  gm.levelupobj = &lv.object();
  gm.levelupsc = &lv.object();
  gm.spacialmechanism = &special.object();
  gm.storefade = &storefade;
  gm.store = &animator(scene, "store", "store");
  gm.gameplaymenu = &gameplay;
  gm.faildmenu = &lose;
  gm.controller = &scene.create("controller");
  gm.gunholder1 = &animator(scene, "gunholder1", "idle");
  gm.gunholder2 = &animator(scene, "gunholder2", "idle");

  auto& counter = scene.create("coincounter", &win).add<game::coincollection>();

  auto& ads = scene.create("adsmanager").add<game::MyAdsManager>();
  ads.GameMangerobj = gm.object().ref();
  // The same lose and shop panels that the manager and the menu script hold, so whichever script
  // switches one, the others see the change.
  ads.loosecanvas = lose.ref();
  ads.shopcanvas = shop.ref();
  ads.text = &scene.create("adtext").add<sf::Label>("watch an ad");

  auto& ui = scene.create("ui").add<game::uiScript>();
  ui.menuCanvas = &menu;
  ui.gameplayCanvas = &gameplay;
  ui.shopcanvas = &shop;
  ui.settingcanvas = &settings;
  ui.GM = &gm.object();
  ui.bunchcoin = &bunchcoin;
  ui.storefade = &storefade;
  ui.adsmanager = &ads.object();

  // The closures capture references to components in the scene, not to locals of this function, so
  // they stay valid after `buildMain` returns, for as long as those components exist. Controls
  // within one panel are at least 340 units apart, so a press aimed at one does not hit its
  // neighbour.
  button(scene, "play", menu, {200.0f, 300.0f}, [&ui] { ui.play(); });
  button(scene, "shopbutton", menu, {540.0f, 300.0f}, [&ui] { ui.loadshop(); });
  button(scene, "settingsbutton", menu, {880.0f, 300.0f}, [&ui] { ui.loadsetting(); });
  button(scene, "quit", menu, {540.0f, 1800.0f}, [&ui] { ui.quit(); });
  button(scene, "shopback", shop, {200.0f, 1500.0f}, [&ui] { ui.back(); });
  // This button goes straight to the ad glue, as does "continue" on the lose panel; the menu
  // script has no part in either.
  button(scene, "watchad", shop, {880.0f, 1500.0f}, [&ads] { ads.Rewardads(); });
  button(scene, "settingsback", settings, {200.0f, 1700.0f}, [&ui] { ui.back(); });
  button(scene, "claim", win, {540.0f, 1000.0f}, [&counter, &ui] {
    counter.coinadd();
    ui.claim();
  });
  button(scene, "continue", lose, {300.0f, 1200.0f}, [&ads] { ads.RewardadsforResume(); });
  // Retry calls the manager directly, without an ad in between.
  button(scene, "retry", lose, {780.0f, 1200.0f}, [&gm] { gm.failedReload(); });
}

/// The component a test needs; a scene without it is a broken fixture.
template <class T>
T& need(T* component) {
  // Aborts because a reference has to be returned: GoogleTest's ASSERT macros work only in
  // functions that return void.
  if (!component) std::abort();
  return *component;
}

/// What the tests reach in the loaded main scene by path (look it up again after a reload).
struct Main {
  explicit Main(sf::Scene& s) : scene(s) {}

  [[nodiscard]] sf::SceneObject& obj(const char* name) const { return need(scene.findByPath(name)); }
  [[nodiscard]] bool up(const char* name) const { return obj(name).isActive(); }
  [[nodiscard]] game::uiScript& ui() const { return need(obj("ui").get<game::uiScript>()); }
  [[nodiscard]] game::GameManager& gm() const { return need(obj("GM").get<game::GameManager>()); }
  [[nodiscard]] game::MyAdsManager& ads() const { return need(obj("adsmanager").get<game::MyAdsManager>()); }
  // Returns a reference to the label's own string, so it changes with the label. Copy it to
  // compare before and after, and do not keep it across a reload.
  [[nodiscard]] const std::string& text(const char* label) const { return need(obj(label).get<sf::Label>()).text; }
  // Lists the states in the animator's own record, again by reference, so later plays show up in
  // it.
  [[nodiscard]] const std::vector<std::string>& played(const char* animator) const {
    return need(obj(animator).get<sf::Animator>()).playedStates();
  }

  // A reference cannot be pointed at another scene, so after a reload make a new `Main` from the
  // scene then loaded.
  sf::Scene& scene;
};

}  // namespace menutest
