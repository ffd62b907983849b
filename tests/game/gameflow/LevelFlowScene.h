#pragma once
#include <memory>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/media/AnimationClip.h"
#include "engine/media/Animator.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/flow/FlowScene.h"
#include "game/flow/GameManager.h"
#include "game/flow/juicebar.h"
#include "game/flow/spacialmechanism.h"
#include "game/save/SaveLoad.h"
#include "game/shop/shopmechanism.h"
#include "support/GameFixture.h"

namespace flowtest {

/// An animator that knows the given states.
inline sf::Animator& animatorWith(sftest::GameFixture& f, const std::string& name,
                                  std::initializer_list<const char*> states) {
  auto& a = f.add(name).with<sf::Animator>();
  const auto clip = std::make_shared<const sf::AnimationClip>();
  for (const char* state : states) a.addState(state, clip);
  return a;
}

/// The level flow of the game scene with everything `GameManager` drives: the save load, the
/// juice bar that fills the level bar it watches, the level-complete sequence, the special
/// set-up, the shop and the panels. Register it with `define(f)` and load "main_scene".
struct LevelFlowScene {
  static void define(sftest::GameFixture& f) {
    f.defineScene("main_scene", [&f](sf::Scene&) { build(f); });
  }

  static void build(sftest::GameFixture& f) {
    // The juice bar comes first, so its start-up would read the level before any load if the
    // level flow did not start first.
    auto& bar = f.add("healthbar").with<sf::Slider>(0.0f, 1.0f, 0.0f);
    auto& juice = f.add("juicebar").with<game::juicebar>();
    juice.juiceslider = &bar;
    juice.leveltext = &f.add("juicelevel").with<sf::Label>();
    juice.juice = &animatorWith(f, "juice", {"idle", "pop"});

    auto& saves = f.add("save and load").with<game::SaveLoad>();
    saves.slider = &f.add("volume").with<sf::Slider>(0.0f, 1.0f, 1.0f);

    LevelScene sequence(f);
    auto& shop = f.add("shopmech").with<game::shopmechanism>();
    shop.nerf = &f.add("nerf").object();

    auto& special = f.add("spacialmechanism").with<game::spacialmechanism>();
    auto& gm = f.add("GameManager").with<game::GameManager>();
    gm.healthbar = &bar;
    gm.levelupobj = &sequence.lv->object();
    gm.levelupsc = &sequence.lv->object();
    gm.leveltext = &f.add("leveltext").with<sf::Label>();
    gm.SaveLoad = &saves.object();
    gm.spacialmechanism = &special.object();
    special.leveltext = gm.leveltext;
    special.leveltext2 = juice.leveltext;
    special.score = &f.add("score").object();
    special.scoring = &f.add("scoringpanel").object();
    special.healthbar = &bar.object();
    special.spacialbar = &f.add("spacialbar").inactive().object();
    special.nightbackground = &f.add("night").inactive().object();
    special.daybackground = &f.add("day").object();
    gm.storefade = &f.add("storefade").inactive().object();
    gm.store = &animatorWith(f, "store", {"idle", "store"});
    gm.gameplaymenu = sequence.lv->gameplaycanvas;
    gm.faildmenu = &f.add("faildmenu").inactive().object();
    gm.controller = &f.add("controller").object();
    gm.gunholder1 = &animatorWith(f, "gunholder1", {"idle", "dead"});
    gm.gunholder2 = &animatorWith(f, "gunholder2", {"idle", "dead"});
  }

  /// The component of type T on `o`; the test stops when it is missing.
  template <class T>
  static T& part(const sf::SceneObject* o) {
    T* c = o ? o->get<T>() : nullptr;
    if (!c) std::abort();
    return *c;
  }
  static game::GameManager& gm(sftest::GameFixture& f) { return part<game::GameManager>(f.scene().find("GameManager")); }
  static sf::SceneObject& obj(sftest::GameFixture& f, std::string_view name) {
    for (sf::SceneObject* o : all(f)) {
      if (o->name() == name) return *o;
    }
    std::abort();
  }
  static std::vector<sf::SceneObject*> all(sftest::GameFixture& f) {
    std::vector<sf::SceneObject*> list;
    f.scene().forEachObject([&](sf::SceneObject& o) { list.push_back(&o); });
    return list;
  }
  /// Fills the level bar as fruit hits do.
  static void fillBar(sftest::GameFixture& f) {
    game::controller1Shared::juicebar = static_cast<float>(game::GameManagerShared::healthbarmaxValue);
    sf::Slider& bar = part<sf::Slider>(&obj(f, "healthbar"));
    while (bar.value() < bar.maxValue()) f.frame();
  }
};

}  // namespace flowtest
