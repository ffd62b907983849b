#pragma once
#include <array>
#include <cstddef>

namespace sf {
class Animator;
class Button;
class Label;
class Scene;
class SceneObject;
class Slider;
class Toggle;
class ScreenFlash;
struct Template;
}  // namespace sf

namespace game {
class BonusTime;
class ShopCard;
class TapHint;
class buygun;
class coincollection;
class debugscript;
class juicebar;
class menucoincounter;
class scoring;
class togglescript;
class unlockbar;
class volumechnager;
class xpindicator;
}  // namespace game

namespace content {

/// The main scene's UI: every panel root, control, component and object that the scene's
/// wiring connects to the flow objects. Fields that stay inside the panels are already set;
/// no button has an onClick yet.
struct Panels {
  static constexpr std::size_t kGuns = 5;  // buy slots: sci-fi, gold, pistol, water, candy

  // Menu (shown at start).
  sf::SceneObject* menuCanvas = nullptr;
  sf::Button* playButton = nullptr;
  sf::Button* shopButton = nullptr;
  sf::Button* settingsButton = nullptr;
  sf::Button* quitButton = nullptr;
  game::menucoincounter* menucoincounter = nullptr;
  /// "LEVEL N" under the title: GameManager.leveltext and spacialmechanism.leveltext.
  sf::Label* leveltext = nullptr;

  // Gameplay HUD.
  sf::SceneObject* gameplayCanvas = nullptr;
  /// Left and right halves of the field below the HUD, for the two guns' OnTouch.
  sf::Button* tapLeft = nullptr;
  sf::Button* tapRight = nullptr;
  /// The level bar (GameManager.healthbar, juicebar.juiceslider) and its object
  /// (spacialmechanism.healthbar). Its fill is a sibling, so it keeps showing while the special
  /// level hides the bar's frame.
  sf::Slider* healthbar = nullptr;
  sf::SceneObject* healthbarObject = nullptr;
  game::juicebar* juicebar = nullptr;
  sf::Animator* juiceAnimator = nullptr;
  /// The HUD's level label: juicebar.leveltext and spacialmechanism.leveltext2.
  sf::Label* leveltext2 = nullptr;
  sf::SceneObject* spacialbar = nullptr;
  /// The XP meter's object; the controllers find `xpindicator` on it.
  sf::SceneObject* xpbar = nullptr;
  game::xpindicator* xpindicator = nullptr;
  /// spacialmechanism.score: the shown score in the top-left corner.
  sf::SceneObject* score = nullptr;
  /// spacialmechanism.scoring and levelup.scoring: the high score corner with `scoring`.
  sf::SceneObject* scoring = nullptr;
  game::scoring* scoringComponent = nullptr;
  /// levelup.spacialimage: the day plate behind the level bar.
  sf::SceneObject* spacialimage = nullptr;
  /// The "BONUS TIME" countdown under the level bar (its GameManagers is wired).
  game::BonusTime* bonusTime = nullptr;
  /// The hint of the first level; its shot() goes with each tap on the field.
  game::TapHint* tapHint = nullptr;

  // Feedback over the field, under the HUD: the bomb's and the ice's flash, and the layer the
  // "+N" copies of `popup` float up in.
  sf::ScreenFlash* screenFlash = nullptr;
  sf::SceneObject* popups = nullptr;
  const sf::Template* popup = nullptr;

  // Shop.
  sf::SceneObject* shopcanvas = nullptr;
  /// shopmechanism.buttons, in slot order.
  std::array<sf::SceneObject*, kGuns> buyButtonObjects{};
  std::array<sf::Button*, kGuns> buyButtons{};
  std::array<game::buygun*, kGuns> buyguns{};
  sf::Button* defaultGunButton = nullptr;
  /// The guns' cards by gun number (0 the default gun); pressed() goes after each buy.
  std::array<game::ShopCard*, kGuns + 1> shopCards{};
  sf::Button* rewardAdButton = nullptr;
  /// MyAdsManager.text.
  sf::Label* adText = nullptr;
  sf::Button* shopBackButton = nullptr;
  /// The store prompt over the menu (uiScript.storefade, GameManager.storefade) and its
  /// card's animator (GameManager.store). "later" just hides the prompt.
  sf::SceneObject* storefade = nullptr;
  sf::Animator* storeAnimator = nullptr;
  sf::Button* storeShopButton = nullptr;
  sf::Button* storeLaterButton = nullptr;

  // Settings.
  sf::SceneObject* settingcanvas = nullptr;
  sf::Toggle* vibrationToggle = nullptr;
  game::togglescript* togglescript = nullptr;
  /// The volume slider (also SaveLoad.slider); `volumechnager` runs on an always-active object.
  sf::Slider* volumeSlider = nullptr;
  game::volumechnager* volumechnager = nullptr;
  sf::Button* settingsBackButton = nullptr;
  /// Debug labels, hidden until the debug key shows them.
  sf::SceneObject* debugLabels = nullptr;
  game::debugscript* debugscript = nullptr;

  // Level complete: the juice box (normal level) or the special box, then the win panel.
  sf::SceneObject* juicebox = nullptr;
  sf::SceneObject* spacailup = nullptr;
  sf::SceneObject* levelupcanvas = nullptr;
  sf::SceneObject* orange = nullptr;
  sf::SceneObject* grapes = nullptr;
  sf::SceneObject* pineapple = nullptr;
  sf::SceneObject* guava = nullptr;
  sf::SceneObject* papaya = nullptr;
  sf::SceneObject* unlockfillbargraphic = nullptr;
  game::unlockbar* unlockbar = nullptr;
  game::coincollection* coincollection = nullptr;
  sf::Button* claimButton = nullptr;
  sf::SceneObject* bunchcoin = nullptr;

  // Lose panel.
  sf::SceneObject* faildmenu = nullptr;
  sf::Button* continueButton = nullptr;
  sf::Button* retryButton = nullptr;
};

/// SDL keycode of F2, which shows and hides the debug labels.
inline constexpr int kDebugKey = 0x4000003B;

/// Builds every UI panel of the main scene as root objects (call inside the scene's build).
Panels buildPanels(sf::Scene& scene);

}  // namespace content
