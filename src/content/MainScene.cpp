/*
 * Assembles the game's main scene in two passes. The first builds the camera and the chosen parts,
 * such as field, guns, panels and flow objects, and joins them directly where the code holds their
 * pointers: button handlers, sounds, confetti. The second applies a table of wiring rows that
 * fills component fields by object name, so it has to run after everything is built. A scene may
 * be built with parts left out, and each joining step therefore runs only when the parts it uses
 * are there.
 */
#include "content/MainScene.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "content/UiNames.h"
#include "content/anim/ClipLibrary.h"
#include "content/audio/PlayOnShow.h"
#include "content/audio/SoundCues.h"
#include "content/audio/SoundLibrary.h"
#include "content/field/Field.h"
#include "content/guns/Guns.h"
#include "content/guns/TapLock.h"
#include "content/panels/Panels.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Wiring.h"
#include "engine/media/Animator.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/ads/MyAdsManager.h"
#include "game/effects/confetistarter.h"
#include "game/effects/safeeffect.h"
#include "game/flow/GameManager.h"
#include "game/flow/juicebar.h"
#include "game/flow/levelup.h"
#include "game/flow/spacialmechanism.h"
#include "game/flow/unlockbar.h"
#include "game/save/SaveLoad.h"
#include "game/shooting/GunKeys.h"
#include "game/shooting/controller1.h"
#include "game/shooting/controller2.h"
#include "game/shop/buygun.h"
#include "game/shop/coincollection.h"
#include "game/shop/shopmechanism.h"
#include "game/targets/Rainingmoney.h"
#include "game/targets/creater2.h"
#include "game/ui/uiScript.h"

namespace content {

namespace {

// Gives a sound its own named object. Some callers keep the returned source, while others, such as
// "hurray", "safe" and "gunchange", are found later by that name in the wiring rows, so a renamed
// object needs its rows changed too.
sf::AudioSource& soundObject(sf::Scene& scene, const char* name, std::string_view sound) {
  return scene.create(name).add<sf::AudioSource>(SoundLibrary::shared().find(sound));
}

/// The objects that run the level: the save records, the level flow, the level-complete
/// sequence, the special set-up, the shop, the menus and the ad glue.
struct Flow {
  // Pointers to components the scene owns. One stays null when its object was left out, so a user
  // of this struct has to know which objects were asked for.
  game::SaveLoad* saveLoad = nullptr;
  game::GameManager* gameManager = nullptr;
  game::levelup* levelup = nullptr;
  game::spacialmechanism* special = nullptr;
  game::shopmechanism* shop = nullptr;
  game::uiScript* ui = nullptr;
  game::MyAdsManager* ads = nullptr;
};

Flow buildFlow(sf::Scene& scene, const MainSceneParts& parts) {
  // An empty list means every flow object; otherwise only the names in the list are built.
  const auto wanted = [&parts](std::string_view name) {
    return parts.flowObjects.empty() ||
           std::find(parts.flowObjects.begin(), parts.flowObjects.end(), name) != parts.flowObjects.end();
  };
  // The component type is taken from the pointer passed in: `make(flow.shop, "shopmech")` creates
  // an object "shopmech" and adds a `shopmechanism` to it. An object that is not wanted leaves the
  // pointer null.
  const auto make = [&]<class T>(T*& component, const char* name) {
    if (wanted(name)) component = &scene.create(name).add<T>();
  };
  Flow flow;
  // These names are also the keys of the wiring rows and of `flowObjects`, so they have to be
  // spelled the same in all three places.
  make(flow.saveLoad, "save and load");
  make(flow.gameManager, "GameManager");
  make(flow.levelup, "levelup");
  make(flow.special, "spacialmechanism");
  make(flow.shop, "shopmech");
  make(flow.ui, "uiScript");
  make(flow.ads, "adsmanager");
  // Has no place in `Flow`, because the shop gets it by name through its "gunchange" row.
  if (wanted("gunchange")) soundObject(scene, "gunchange", sounds::kGunChange);
  return flow;
}

void buildBuySlots(const guns::GunParts& guns, const Panels& ui) {
  // Slot numbers tie the two lists together: slot 0 of the guns sets up slot 0 of the panels, and
  // `bindControls` and the buy button rows count the same way.
  for (std::size_t slot = 0; slot < Panels::kGuns; ++slot) guns::applyBuySlot(guns.buySlots[slot], *ui.buyguns[slot]);
}

// The XP counter pops on the meter itself at every fruit hit.
void buildXpCounter(const Panels& ui) {
  // An animator that is already on the meter is left as it is, so the meter does not get a second
  // one.
  if (!ui.xpbar->get<sf::Animator>()) addXpCounterStates(ui.xpbar->add<sf::Animator>());
}

void buildCelebrations(sf::Scene& scene, const FieldParts& field, const Panels& ui) {
  // Confetti bursts over the field when the juice box or the special box shows.
  auto& spot = scene.create("confetti spot");
  // In front of the field plane at z = 0, on the camera's side. Both confetti components find this
  // object by name through their "pos" rows.
  spot.setPosition({0.0f, 1.5f, 2.0f});
  soundObject(scene, "hurray", sounds::kCheer);
  // Only the confetti is set here, since it comes from the field's parts; the position and the
  // sounds of both components are filled by the wiring rows.
  ui.juicebox->add<game::confetistarter>().confeti = field.confetti;
  ui.spacailup->add<game::safeeffect>().confeti = field.confetti;
  soundObject(scene, "safe", sounds::kCoinShower);
}

// Sounds of the moments around the rules: the juice box pours, the win panel plays a jingle, the
// claim a coin shower, a new fruit a fanfare, the count-up ticks, and the music loops by day or night.
void buildSoundCues(sf::Scene& scene, const FieldParts& field, const Panels& ui) {
  // Puts a source on the object itself and a `PlayOnShow` that points at it, so the sound belongs
  // to the object whose showing starts it. Unless told otherwise it plays once at full volume.
  const auto onShow = [](sf::SceneObject& o, std::string_view sound, float volume = 1.0f, bool loop = false) {
    auto& source = o.add<sf::AudioSource>(SoundLibrary::shared().find(sound), volume);
    source.loop = loop;
    o.add<PlayOnShow>().source = &source;
  };
  onShow(*ui.juicebox, sounds::kJuicePour);
  onShow(*ui.levelupcanvas, sounds::kWinJingle);
  onShow(*ui.bunchcoin, sounds::kCoinShower);
  // Day and night music sit on their own backgrounds, so switching the background also switches
  // the music. Both loop, at 0.8 of full volume.
  onShow(*field.daybackground, sounds::kDayMusic, 0.8f, true);
  onShow(*field.nightbackground, sounds::kNightMusic, 0.8f, true);
  auto& cues = scene.create("sound cues").add<SoundCues>();
  // The cues keep pointers to sources on separate objects in the same scene, which have to live as
  // long as the cues do.
  cues.tick = &soundObject(scene, "coin tick", sounds::kCoinTick);
  cues.tick->volume = 0.6f;
  cues.fanfare = &soundObject(scene, "fanfare", sounds::kFanfare);
}

// Sets what each button does. All the flow pointers used here are dereferenced at once, so the
// caller has to make sure that the flow, the guns and the panels were all built.
void bindControls(sf::Scene& scene, const Flow& flow, const guns::GunParts& guns, const Panels& ui) {
  game::uiScript& menus = *flow.ui;
  game::GameManager& gm = *flow.gameManager;
  game::MyAdsManager& ads = *flow.ads;
  game::shopmechanism& shop = *flow.shop;
  game::coincollection& coins = *ui.coincollection;
  // Every button but the guns' taps clicks.
  const auto clicks = [&click = soundObject(scene, "button click", sounds::kButtonClick)](auto fn) {
    // Handlers run long after this function has returned. `click` refers to the source in the
    // scene and not to a local, and `fn` is copied into the handler. The sound starts before the
    // action, so it is asked for even when the action changes the menu.
    return [&click, fn] {
      click.play();
      fn();
    };
  };
  ui.playButton->onClick = clicks([&menus] { menus.play(); });
  ui.shopButton->onClick = clicks([&menus] { menus.loadshop(); });
  ui.settingsButton->onClick = clicks([&menus] { menus.loadsetting(); });
  ui.quitButton->onClick = clicks([&menus] { menus.quit(); });
  ui.shopBackButton->onClick = clicks([&menus] { menus.back(); });
  ui.settingsBackButton->onClick = clicks([&menus] { menus.back(); });
  // The prompt is hidden before the shop opens. Its pointer is copied into the handler, because
  // `ui` is gone by the time of a tap.
  ui.storeShopButton->onClick = clicks([&menus, fade = ui.storefade] {
    fade->deactivate();
    menus.loadshop();
  });
  // The taps call the controllers directly and have no click sound. Each handler copies the
  // controller's pointer and not `guns`, which is a local of the caller.
  ui.tapLeft->onClick = [c = guns.controller1] { c->OnTouch(); };
  ui.tapRight->onClick = [c = guns.controller2] { c->OnTouch(); };
  game::bindGunKeys(*ui.tapLeft, *ui.tapRight);
  for (std::size_t slot = 0; slot < Panels::kGuns; ++slot) {
    // `b` is copied for each slot, so every button keeps its own gun after the loop has moved on.
    ui.buyButtons[slot]->onClick = clicks([b = ui.buyguns[slot]] { b->Buy(); });
  }
  ui.defaultGunButton->onClick = clicks([&shop] { shop.defaultgun(); });
  ui.rewardAdButton->onClick = clicks([&ads] { ads.Rewardads(); });
  // The claim runs first, while the count still equals the balance, so one tap schedules the
  // return to the menu; the award then counts up during the 2 s before the reload.
  ui.claimButton->onClick = clicks([&coins, &menus] {
    menus.claim();
    coins.coinadd();
  });
  ui.continueButton->onClick = clicks([&ads] { ads.RewardadsforResume(); });
  ui.retryButton->onClick = clicks([&gm] { gm.failedReload(); });
}

}  // namespace

void buildMainScene(sf::Scene& scene) { buildMainSceneParts(scene, MainSceneParts{}); }

void buildMainSceneParts(sf::Scene& scene, const MainSceneParts& parts) {
  // The field plane is z = 0; at 40 degrees the camera sees about 6 x 10.7 units of it.
  auto& camera = scene.create("Main Camera");
  // The height seen is 2 x 14.7 x tan(20 degrees), about 10.7; in a 9:16 window that makes the
  // width about 6. Moving the camera changes what fits on the field.
  camera.setPosition({0.0f, 0.0f, 14.7f});
  camera.add<sf::Camera>();

  // A part left out gives an empty struct instead, so the calls below test the same flags before
  // they use its pointers.
  const FieldParts field = parts.field ? buildField(scene) : FieldParts{};
  const guns::GunParts guns = parts.guns ? guns::buildGuns(scene) : guns::GunParts{};
  const Panels ui = parts.panels ? buildPanels(scene) : Panels{};
  const Flow flow = parts.flow ? buildFlow(scene, parts) : Flow{};
  // Needs the slot settings from the guns and the buy components from the panels.
  if (parts.guns && parts.panels) buildBuySlots(guns, ui);
  if (parts.panels) buildXpCounter(ui);
  // Confetti and music come from the field, and the boxes that set them off from the panels, so
  // both are needed besides the flag itself.
  if (parts.celebrations && parts.field && parts.panels) {
    buildCelebrations(scene, field, ui);
    buildSoundCues(scene, field, ui);
  }
  // Asks for the whole flow, because a shortened `flowObjects` list would leave some of the
  // pointers null that the button handlers use.
  if (parts.wholeFlow() && parts.guns && parts.panels) bindControls(scene, flow, guns, ui);

  // Taken after all building is done, since a row can only find objects that already exist.
  const std::vector<sf::Wire> rows = mainSceneWiring();
  if (parts.whole()) {
    // A full scene applies every row, with none filtered out first.
    sf::wireScene(scene, rows);
  } else {
    // Fields whose objects were left out stay unset by design; a row among what was built must apply.
    for (const std::string& problem : sf::applyWiring(scene, sf::rowsWithin(scene, rows))) {
      // A row that fails in a partial scene is logged and the rest stay applied, so the scene can
      // still be used.
      scene.engine().log().write("wiring: " + problem);
    }
  }
}

// The table of links between components, made anew on each call. A row gives the component's type,
// the object that carries it, the field to fill and the object the field should point to. Names
// are plain strings, so a renamed object or field is not noticed by the compiler, only when the
// rows are applied.
std::vector<sf::Wire> mainSceneWiring() {
  using sf::wire;
  // Paths run from parent to child with slashes, and these shared prefixes keep the rows in step.
  // `unlock + "/orange"`, for example, is the object "orange" under the unlock bar on the win card
  // of the win panel.
  const std::string gameplay = ui::kGameplayCanvas;
  const std::string menu = ui::kMenuCanvas;
  const std::string settingsCard = std::string(ui::kSettingsCanvas) + "/settings card";
  const std::string shopCard = std::string(ui::kShopCanvas) + "/shop card";
  const std::string winCard = std::string(ui::kWinPanel) + "/win card";
  const std::string unlock = winCard + "/unlockfillbargraphic";
  // Both holders serve the level flow and the controllers, while the shop's gun rows name models
  // under the left one only.
  const std::string gun1 = "left gun/gunholder1";
  const std::string gun2 = "right gun/gunholder2";
  // One meter serves both guns: "xpcounter" and "xpbar" of the left and the right controller all
  // lead to it.
  const std::string xpMeter = gameplay + "/" + ui::kXpMeter;

  // One object can fill several fields, as "levelup" does for `levelupobj` and `levelupsc`. One
  // field can also have several rows, as "taps" does for the left and the right tap area.
  std::vector<sf::Wire> rows = {
      wire<game::SaveLoad>("save and load", "slider", settingsCard + "/volume slider"),

      wire<game::GameManager>("GameManager", "healthbar", gameplay + "/" + ui::kLevelBar),
      wire<game::GameManager>("GameManager", "levelupobj", "levelup"),
      wire<game::GameManager>("GameManager", "levelupsc", "levelup"),
      wire<game::GameManager>("GameManager", "leveltext", menu + "/" + ui::kMenuLevel),
      wire<game::GameManager>("GameManager", "SaveLoad", "save and load"),
      wire<game::GameManager>("GameManager", "spacialmechanism", "spacialmechanism"),
      wire<game::GameManager>("GameManager", "storefade", ui::kStorePrompt),
      wire<game::GameManager>("GameManager", "store", std::string(ui::kStorePrompt) + "/" + ui::kStoreCard),
      wire<game::GameManager>("GameManager", "gameplaymenu", gameplay),
      wire<game::GameManager>("GameManager", "faildmenu", ui::kLosePanel),
      wire<game::GameManager>("GameManager", "controller", "controller"),
      wire<game::GameManager>("GameManager", "gunholder1", gun1),
      wire<game::GameManager>("GameManager", "gunholder2", gun2),

      wire<game::levelup>("levelup", "randomspawner", "randomspawner"),
      wire<game::levelup>("levelup", "barrel1", "barrel left"),
      wire<game::levelup>("levelup", "barrel2", "barrel right"),
      wire<game::levelup>("levelup", "nerf1", gun1),
      wire<game::levelup>("levelup", "nerf2", gun2),
      wire<game::levelup>("levelup", "gameplaycanvas", gameplay),
      wire<game::levelup>("levelup", "juicebox", ui::kJuiceBox),
      wire<game::levelup>("levelup", "spacailup", ui::kSpecialBox),
      wire<game::levelup>("levelup", "levelupcanvas", ui::kWinPanel),
      wire<game::levelup>("levelup", "orange", unlock + "/orange"),
      wire<game::levelup>("levelup", "grapes", unlock + "/grapes"),
      wire<game::levelup>("levelup", "pineapple", unlock + "/pineapple"),
      wire<game::levelup>("levelup", "guava", unlock + "/guava"),
      wire<game::levelup>("levelup", "papaya", unlock + "/papaya"),
      wire<game::levelup>("levelup", "unlockfillbargraphic", unlock),
      wire<game::levelup>("levelup", "spacialimage", gameplay + "/hud plate"),
      wire<game::levelup>("levelup", "scoring", gameplay + "/scoring"),

      wire<game::spacialmechanism>("spacialmechanism", "leveltext", menu + "/" + ui::kMenuLevel),
      wire<game::spacialmechanism>("spacialmechanism", "leveltext2", gameplay + "/" + ui::kLevelLabel),
      wire<game::spacialmechanism>("spacialmechanism", "score", gameplay + "/score"),
      wire<game::spacialmechanism>("spacialmechanism", "scoring", gameplay + "/scoring"),
      wire<game::spacialmechanism>("spacialmechanism", "healthbar", gameplay + "/" + ui::kLevelBar),
      wire<game::spacialmechanism>("spacialmechanism", "spacialbar", gameplay + "/special bar"),
      wire<game::spacialmechanism>("spacialmechanism", "nightbackground", "nightbackground"),
      wire<game::spacialmechanism>("spacialmechanism", "daybackground", "daybackground"),

      wire<game::shopmechanism>("shopmech", "nerf", gun1 + "/nerf"),
      wire<game::shopmechanism>("shopmech", "scifigun", gun1 + "/scifigun"),
      wire<game::shopmechanism>("shopmech", "goldgun", gun1 + "/goldgun"),
      wire<game::shopmechanism>("shopmech", "pistol", gun1 + "/pistol"),
      wire<game::shopmechanism>("shopmech", "watergun", gun1 + "/watergun"),
      wire<game::shopmechanism>("shopmech", "candygun", gun1 + "/candygun"),
      wire<game::shopmechanism>("shopmech", "gunchange", "gunchange"),

      wire<game::uiScript>("uiScript", "menuCanvas", menu),
      wire<game::uiScript>("uiScript", "gameplayCanvas", gameplay),
      wire<game::uiScript>("uiScript", "shopcanvas", ui::kShopCanvas),
      wire<game::uiScript>("uiScript", "settingcanvas", ui::kSettingsCanvas),
      wire<game::uiScript>("uiScript", "GM", "GameManager"),
      wire<game::uiScript>("uiScript", "bunchcoin", winCard + "/bunchcoin"),
      wire<game::uiScript>("uiScript", "storefade", ui::kStorePrompt),
      wire<game::uiScript>("uiScript", "adsmanager", "adsmanager"),

      wire<game::MyAdsManager>("adsmanager", "GameMangerobj", "GameManager"),
      wire<game::MyAdsManager>("adsmanager", "loosecanvas", ui::kLosePanel),
      wire<game::MyAdsManager>("adsmanager", "shopcanvas", ui::kShopCanvas),
      wire<game::MyAdsManager>("adsmanager", "text", shopCard + "/ad text"),

      wire<game::creater2>("spawner1", "gameplaycanvas", gameplay),
      wire<game::Rainingmoney>("spawner1", "gameplaycanvas", gameplay),
      wire<game::creater2>("spawner2", "gameplaycanvas", gameplay),
      wire<game::Rainingmoney>("spawner2", "gameplaycanvas", gameplay),

      wire<game::controller1>(gun1 + "/left gun controller", "xpcounter", xpMeter),
      wire<game::controller1>(gun1 + "/left gun controller", "xpbar", xpMeter),
      wire<game::controller1>(gun1 + "/left gun controller", "GameManagers", "GameManager"),
      wire<game::controller2>(gun2 + "/right gun controller", "xpcounter", xpMeter),
      wire<game::controller2>(gun2 + "/right gun controller", "xpbar", xpMeter),
      wire<game::controller2>(gun2 + "/right gun controller", "GameManagers", "GameManager"),

      wire<guns::TapLock>("controller", "taps", gameplay + "/" + ui::kTapLeft),
      wire<guns::TapLock>("controller", "taps", gameplay + "/" + ui::kTapRight),

      wire<game::confetistarter>(ui::kJuiceBox, "pos", "confetti spot"),
      wire<game::confetistarter>(ui::kJuiceBox, "hurray", "hurray"),
      wire<game::safeeffect>(ui::kSpecialBox, "pos", "confetti spot"),
      wire<game::safeeffect>(ui::kSpecialBox, "hurray", "hurray"),
      wire<game::safeeffect>(ui::kSpecialBox, "safe", "safe"),
  };
  // The buy buttons in slot order.
  for (const char* key : {ui::kScifi, ui::kGold, ui::kPistol, ui::kWater, ui::kCandy}) {
    // Five rows name the same field, "buttons", so their order is what tells the guns apart:
    // scifi, gold, pistol, water, candy. A new gun has to go in at the place of its slot.
    rows.push_back(wire<game::shopmechanism>("shopmech", "buttons", shopCard + "/" + ui::buyButton(key)));
  }
  return rows;
}

}  // namespace content
