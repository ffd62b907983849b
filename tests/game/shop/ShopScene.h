#pragma once
#include <array>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/MainScene.h"
#include "content/UiNames.h"
#include "content/audio/SoundLibrary.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Slider.h"
#include "game/save/SaveLoad.h"
#include "game/shop/buygun.h"
#include "game/shop/shopmechanism.h"
#include "support/GameFixture.h"

namespace shoptest {

/// The main scene's guns and panels with the flow objects the shop uses ("save and load",
/// "shopmech", "gunchange"), from the content's own builders and rows: the six gun models on
/// each side (only the default gun shown) and the shop's five buy buttons.
inline void buildShop(sf::Scene& scene) {
  content::buildMainSceneParts(
      scene, {.field = false, .celebrations = false, .flowObjects = {"save and load", "shopmech", "gunchange"}});
}

/// The sound of a gun change, as the content names it.
inline const std::string kGunChangeSound{content::sounds::kGunChange};

/// The keys of the shop's guns in slot order.
inline constexpr std::array<const char*, 5> kSlotKeys{content::ui::kScifi, content::ui::kGold, content::ui::kPistol,
                                                      content::ui::kWater, content::ui::kCandy};

/// The path of a buy slot's price tag, which its save record holds.
inline std::string tagPath(std::size_t slot) {
  const std::string key = kSlotKeys.at(slot);
  return std::string(content::ui::kShopCanvas) + "/shop card/" + content::ui::buyButton(key) + "/" +
         content::ui::priceTag(key);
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
        slider(must(must(scene.findByPath(std::string(content::ui::kSettingsCanvas) + "/settings card/volume slider"))
                        .get<sf::Slider>())),
        mech(must(must(scene.find("shopmech")).get<game::shopmechanism>())) {}

  [[nodiscard]] game::buygun& button(std::size_t slot) const {
    return must(must(mech.buttons.at(slot)).get<game::buygun>());
  }
  [[nodiscard]] sf::SceneObject& tag(std::size_t slot) const { return must(button(slot).tag); }
  /// The model of gun number `gun` (0 the default gun).
  [[nodiscard]] sf::SceneObject& model(int gun) const {
    sf::SceneObject* const models[] = {mech.nerf,   mech.scifigun, mech.goldgun,
                                       mech.pistol, mech.watergun, mech.candygun};
    return must(models[gun]);
  }
  /// Opens the shop panel, as the player has it when buying: its buttons then show their prices.
  void open() const { must(mech.scene().findByPath(content::ui::kShopCanvas)).activate(); }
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
