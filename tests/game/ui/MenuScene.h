#pragma once
#include <cstdlib>
#include <string>
#include <vector>

#include "content/MainScene.h"
#include "content/UiNames.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/media/Animator.h"
#include "engine/ui/Label.h"
#include "game/ads/MyAdsManager.h"
#include "game/flow/GameManager.h"
#include "game/ui/uiScript.h"

namespace menutest {

inline constexpr const char* kMainScene = "main_scene";

namespace ui = content::ui;

/// Paths of what the tests reach, as the content builds them.
namespace path {
inline const std::string menu = ui::kMenuCanvas;
inline const std::string play = menu + "/" + ui::kPlayButton;
inline const std::string shopButton = menu + "/" + ui::kShopButton;
inline const std::string settingsButton = menu + "/" + ui::kSettingsButton;
inline const std::string quit = menu + "/" + ui::kQuitButton;
inline const std::string leveltext = menu + "/" + ui::kMenuLevel;
inline const std::string gameplay = ui::kGameplayCanvas;
inline const std::string shop = ui::kShopCanvas;
inline const std::string shopBack = shop + "/shop card/" + ui::kShopBackButton;
inline const std::string watchAd = shop + "/shop card/reward ad button";
inline const std::string adtext = shop + "/shop card/ad text";
inline const std::string settings = ui::kSettingsCanvas;
inline const std::string settingsBack = settings + "/settings card/settings back button";
inline const std::string storefade = ui::kStorePrompt;
inline const std::string win = ui::kWinPanel;
inline const std::string claim = win + "/win card/" + ui::kClaimButton;
inline const std::string bunchcoin = win + "/win card/bunchcoin";
inline const std::string lose = ui::kLosePanel;
inline const std::string continueButton = lose + "/lose card/" + ui::kContinueButton;
inline const std::string retry = lose + "/lose card/" + ui::kRetryButton;
inline const std::string controller = "controller";
inline const std::string gunholder1 = "left gun/gunholder1";
inline const std::string gunholder2 = "right gun/gunholder2";
inline const std::string adsmanager = "adsmanager";
}  // namespace path

/// The main scene without the celebrations, from the content's own builders: the field, the
/// guns, the panels (only the menu shown), the flow objects, the controls and the rows.
inline void buildMain(sf::Scene& scene) { content::buildMainSceneParts(scene, {.celebrations = false}); }

/// The component a test needs; a scene without it is a broken fixture.
template <class T>
T& need(T* component) {
  if (!component) std::abort();
  return *component;
}

/// What the tests reach in the loaded main scene by path (look it up again after a reload).
struct Main {
  explicit Main(sf::Scene& s) : scene(s) {}

  [[nodiscard]] sf::SceneObject& obj(const std::string& path) const { return need(scene.findByPath(path)); }
  [[nodiscard]] bool up(const std::string& path) const { return obj(path).isActive(); }
  [[nodiscard]] game::uiScript& ui() const { return need(obj("uiScript").get<game::uiScript>()); }
  [[nodiscard]] game::GameManager& gm() const { return need(obj("GameManager").get<game::GameManager>()); }
  [[nodiscard]] game::MyAdsManager& ads() const { return need(obj(path::adsmanager).get<game::MyAdsManager>()); }
  [[nodiscard]] const std::string& text(const std::string& label) const {
    return need(obj(label).get<sf::Label>()).text;
  }
  [[nodiscard]] const std::vector<std::string>& played(const std::string& animator) const {
    return need(obj(animator).get<sf::Animator>()).playedStates();
  }

  sf::Scene& scene;
};

}  // namespace menutest
