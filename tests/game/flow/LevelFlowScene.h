#pragma once
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "content/MainScene.h"
#include "content/UiNames.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/flow/GameManager.h"
#include "game/state/SharedState.h"
#include "support/GameFixture.h"

namespace flowtest {

namespace ui = content::ui;

/// The main scene without the celebrations, from the content's own builders: the field with
/// its spawners, the guns, the panels, the flow objects that `GameManager` drives, the controls
/// and the rows. The juice bar (in the panels) is created before the level flow, so its start-up
/// would read the level before any load if the level flow did not start first. Register it with
/// `define(f)` and load "main_scene".
struct LevelFlowScene {
  static void define(sftest::GameFixture& f) { f.defineScene("main_scene", build); }

  static void build(sf::Scene& scene) { content::buildMainSceneParts(scene, {.celebrations = false}); }

  /// The component of type T on `o`; the test stops when it is missing.
  template <class T>
  static T& part(const sf::SceneObject* o) {
    T* c = o ? o->get<T>() : nullptr;
    if (!c) std::abort();
    return *c;
  }
  static game::GameManager& gm(sftest::GameFixture& f) {
    return part<game::GameManager>(f.scene().find("GameManager"));
  }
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
  /// Leaves the menu for play when it is up (the juice bar fills only in play), then fills the
  /// level bar as fruit hits do.
  static void fillBar(sftest::GameFixture& f) {
    if (obj(f, ui::kMenuCanvas).isActive()) {
      part<sf::Button>(&obj(f, ui::kPlayButton)).click();
      f.frame();
    }
    game::controller1Shared::juicebar = static_cast<float>(game::GameManagerShared::healthbarmaxValue);
    sf::Slider& bar = part<sf::Slider>(&obj(f, ui::kLevelBar));
    while (bar.value() < bar.maxValue()) f.frame();
  }
};

}  // namespace flowtest
