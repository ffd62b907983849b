#pragma once
#include <array>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/save/SaveLoad.h"
#include "game/shop/buygun.h"
#include "game/shop/shopmechanism.h"
#include "support/GameFixture.h"

namespace shoptest {

/// Model names in gun-number order (0 the default gun) and the buy-button slot of each bought gun.
inline constexpr std::array<const char*, 6> kModels{"nerf", "scifigun", "goldgun", "pistol", "watergun", "candygun"};
inline constexpr std::array<int, 5> kSlotGun{1, 2, 3, 4, 5};

/// The records and shop objects: "save and load" (with a volume slider), "gunchange", the six
/// gun models (only the default one shown), "shopmech" and five buy buttons, each with a tag
/// and a price label. A button shows its own model and a right-hand twin, hides the default
/// gun and the other four models.
inline void buildShop(sf::Scene& scene) {
  auto& volume = scene.create("volume");
  auto& slider = volume.add<sf::Slider>(0.0f, 1.0f, 0.5f);
  scene.create("save and load").add<game::SaveLoad>().slider = &slider;

  auto& sound = scene.create("gunchange");
  auto& source = sound.add<sf::AudioSource>(sftest::GameFixture::sound("gunchange"));

  auto& guns = scene.create("guns");
  std::array<sf::SceneObject*, 6> models{};
  for (std::size_t i = 0; i < models.size(); ++i) {
    models[i] = &scene.create(kModels[i], &guns);
    if (i != 0) models[i]->deactivate();
  }
  auto& mech = scene.create("shopmech").add<game::shopmechanism>();
  mech.nerf = models[0];
  mech.scifigun = models[1];
  mech.goldgun = models[2];
  mech.pistol = models[3];
  mech.watergun = models[4];
  mech.candygun = models[5];
  mech.gunchange = &source;

  auto& panel = scene.create("shop");
  for (std::size_t slot = 0; slot < kSlotGun.size(); ++slot) {
    const auto gun = static_cast<std::size_t>(kSlotGun[slot]);
    auto& button = scene.create("button" + std::to_string(slot), &panel);
    auto& buy = button.add<game::buygun>();
    buy.price = 999999;  // replaced by the saved price at the shop's start-up
    buy.tag = &scene.create("tag", &button);
    buy.pricetext = &scene.create("price", &button).add<sf::Label>();
    buy.GunL = models[gun];
    buy.GunR = &scene.create(std::string(kModels[gun]) + "R", &guns);
    buy.GunR->deactivate();
    buy.Gunholder = models[0];
    for (std::size_t other = 1; other < models.size(); ++other) {
      if (other != gun) buy.other.push_back(models[other]);
    }
    mech.buttons.push_back(&button);
  }
}

/// The object behind a pointer the scene is built to set; a test that finds none stops.
template <class T>
T& must(T* p) {
  if (!p) std::abort();
  return *p;
}

/// Names of the sounds played so far, in order (the fixture's `played()` without its unchecked
/// service look-up, which -Wnull-dereference rejects once inlined).
inline std::vector<std::string> played(sftest::GameFixture& f) {
  auto* device = dynamic_cast<sf::SilentAudioDevice*>(f.engine.services().find<sf::AudioDevice>());
  std::vector<std::string> names;
  for (const auto& p : must(device).plays()) names.push_back(p.sound);
  return names;
}

/// What the tests reach in the loaded shop scene.
struct Shop {
  explicit Shop(sf::Scene& scene)
      : saveLoad(must(must(scene.find("save and load")).get<game::SaveLoad>())),
        slider(must(must(scene.find("volume")).get<sf::Slider>())),
        mech(must(must(scene.find("shopmech")).get<game::shopmechanism>())) {}

  [[nodiscard]] game::buygun& button(std::size_t slot) const {
    return must(must(mech.buttons.at(slot)).get<game::buygun>());
  }
  [[nodiscard]] sf::SceneObject& tag(std::size_t slot) const { return must(button(slot).tag); }
  /// The model of gun number `gun` (0 the default gun).
  [[nodiscard]] sf::SceneObject& model(int gun) const {
    sf::SceneObject* const models[] = {mech.nerf, mech.scifigun, mech.goldgun, mech.pistol, mech.watergun, mech.candygun};
    return must(models[gun]);
  }
  /// Gun numbers whose model is shown, in number order.
  [[nodiscard]] std::string shownModels() const {
    std::string out;
    for (int gun = 0; gun < 6; ++gun) {
      if (model(gun).isActive()) out += std::to_string(gun);
    }
    return out;
  }

  game::SaveLoad& saveLoad;
  sf::Slider& slider;
  game::shopmechanism& mech;
};

/// A fixture with the shop scene loaded (registered as "shop", so `load("shop")` rebuilds it).
inline void loadShop(sftest::GameFixture& f) {
  f.defineScene("shop", buildShop);
  f.load("shop");
}

}  // namespace shoptest
