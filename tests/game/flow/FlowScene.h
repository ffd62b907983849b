#pragma once
#include <cstdlib>
#include <string>

#include "content/MainScene.h"
#include "content/UiNames.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/flow/levelup.h"
#include "game/flow/unlockbar.h"
#include "support/GameFixture.h"

namespace flowtest {

/// The component a test needs; a scene without it is a broken fixture.
template <class T>
T& need(T* component) {
  if (!component) std::abort();
  return *component;
}

/// The unlock bar of the main scene's win panel.
inline game::unlockbar& unlockBarOf(sf::Scene& scene) {
  const std::string path = std::string(content::ui::kWinPanel) + "/win card/unlockfillbargraphic";
  return need(need(scene.findByPath(path)).get<game::unlockbar>());
}

/// The main scene's panels alone, the win panel shown: what `unlockbar` drives (four bars,
/// four counters and the gates, which are the win panel's unlock items).
struct UnlockBars {
  game::unlockbar* bar = nullptr;

  explicit UnlockBars(sftest::GameFixture& f) {
    f.build([&] {
      content::buildMainSceneParts(f.scene(), {.field = false, .guns = false, .flow = false, .celebrations = false});
    });
    bar = &unlockBarOf(f.scene());
    need(f.scene().findByPath(content::ui::kWinPanel)).activate();  // the bars show on the win panel
  }
};

/// The level-complete sequence on the main scene's field, guns and panels with the level-up
/// object alone of the flow objects (no level flow drives it), from the content's own builders
/// and rows.
struct LevelScene {
  game::levelup* lv = nullptr;
  game::unlockbar* bar = nullptr;

  static void build(sf::Scene& scene) {
    content::buildMainSceneParts(scene, {.celebrations = false, .flowObjects = {"levelup"}});
  }

  /// Built in play: the HUD shown, the menu hidden, as the play button leaves them.
  explicit LevelScene(sftest::GameFixture& f) {
    f.build([&] {
      build(f.scene());
      need(f.scene().findByPath(content::ui::kMenuCanvas)).deactivate();
      need(f.scene().findByPath(content::ui::kGameplayCanvas)).activate();
    });
    *this = attach(f.scene());
  }
  /// The parts of a loaded scene built by `build`.
  static LevelScene attach(sf::Scene& scene) {
    LevelScene s;
    s.lv = &need(need(scene.find("levelup")).get<game::levelup>());
    s.bar = &unlockBarOf(scene);
    return s;
  }

 private:
  LevelScene() = default;
};

}  // namespace flowtest
