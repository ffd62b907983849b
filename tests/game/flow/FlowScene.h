#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/media/AnimationClip.h"
#include "engine/media/Animator.h"
#include "engine/ui/FillImage.h"
#include "engine/ui/Label.h"
#include "game/flow/levelup.h"
#include "game/flow/unlockbar.h"
#include "support/GameFixture.h"

namespace flowtest {

/// An animator that knows the states the level-complete sequence asks for.
inline sf::Animator& animatorOn(sftest::GameFixture& f, const std::string& name) {
  auto& a = f.add(name).with<sf::Animator>();
  const auto clip = std::make_shared<const sf::AnimationClip>();
  for (const char* state : {"idle", "barrel out", "levelupgun", "levelupgun2", "pop"}) a.addState(state, clip);
  return a;
}

/// The objects `unlockbar` drives: four bars, four counters, and three gates (inactive).
struct UnlockBars {
  game::unlockbar* bar = nullptr;

  explicit UnlockBars(sftest::GameFixture& f) {
    bar = &f.add("unlockfillbargraphic").with<game::unlockbar>();
    bar->fill = &f.add("fill").with<sf::FillImage>();
    bar->fillpine = &f.add("fillpine").with<sf::FillImage>();
    bar->fillguava = &f.add("fillguava").with<sf::FillImage>();
    bar->fillpapaya = &f.add("fillpapaya").with<sf::FillImage>();
    bar->counter = &f.add("counter").with<sf::Label>();
    bar->counterpine = &f.add("counterpine").with<sf::Label>();
    bar->counterguava = &f.add("counterguava").with<sf::Label>();
    bar->counterpapaya = &f.add("counterpapaya").with<sf::Label>();
    bar->pineapple = &f.add("pineapple").inactive().object();
    bar->guava = &f.add("guava").inactive().object();
    bar->papaya = &f.add("papaya").inactive().object();
  }
};

/// The level-complete sequence with every object it switches; the unlock items start
/// inactive and double as the unlock bars' gates, as the game scene wires them.
struct LevelScene {
  game::levelup* lv = nullptr;
  game::unlockbar* bar = nullptr;

  explicit LevelScene(sftest::GameFixture& f) {
    f.build([&] {
      UnlockBars bars(f);
      bar = bars.bar;
      lv = &f.add("levelup").with<game::levelup>();
      lv->unlockfillbargraphic = &bar->object();
      lv->randomspawner = &f.add("randomspawner").object();
      lv->barrel1 = &animatorOn(f, "barrel1");
      lv->barrel2 = &animatorOn(f, "barrel2");
      lv->nerf1 = &animatorOn(f, "nerf1");
      lv->nerf2 = &animatorOn(f, "nerf2");
      lv->gameplaycanvas = &f.add("gameplaycanvas").object();
      lv->juicebox = &f.add("juicebox").inactive().object();
      lv->spacailup = &f.add("spacailup").inactive().object();
      lv->levelupcanvas = &f.add("levelupcanvas").inactive().object();
      lv->orange = &f.add("orange").inactive().object();
      lv->grapes = &f.add("grapes").inactive().object();
      lv->pineapple = bar->pineapple;
      lv->guava = bar->guava;
      lv->papaya = bar->papaya;
      lv->spacialimage = &f.add("spacialimage").object();
      lv->scoring = &f.add("scoring").object();
    });
  }
};

}  // namespace flowtest
