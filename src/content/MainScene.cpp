#include "content/MainScene.h"

#include <string>

#include "content/anim/ClipLibrary.h"
#include "content/audio/SoundLibrary.h"
#include "content/field/Field.h"
#include "content/guns/Guns.h"
#include "content/guns/TapLock.h"
#include "content/panels/Panels.h"
#include "engine/core/Camera.h"
#include "engine/core/Scene.h"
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

sf::AudioSource& soundObject(sf::Scene& scene, const char* name, std::string_view sound) {
  return scene.create(name).add<sf::AudioSource>(SoundLibrary::shared().find(sound));
}

/// The objects that run the level: the save records, the level flow, the level-complete
/// sequence, the special set-up, the shop, the menus and the ad glue.
struct Flow {
  game::SaveLoad* saveLoad = nullptr;
  game::GameManager* gameManager = nullptr;
  game::levelup* levelup = nullptr;
  game::spacialmechanism* special = nullptr;
  game::shopmechanism* shop = nullptr;
  game::uiScript* ui = nullptr;
  game::MyAdsManager* ads = nullptr;
};

Flow buildFlow(sf::Scene& scene) {
  Flow flow;
  flow.saveLoad = &scene.create("save and load").add<game::SaveLoad>();
  flow.gameManager = &scene.create("GameManager").add<game::GameManager>();
  flow.levelup = &scene.create("levelup").add<game::levelup>();
  flow.special = &scene.create("spacialmechanism").add<game::spacialmechanism>();
  flow.shop = &scene.create("shopmech").add<game::shopmechanism>();
  flow.ui = &scene.create("uiScript").add<game::uiScript>();
  flow.ads = &scene.create("adsmanager").add<game::MyAdsManager>();
  return flow;
}

void wireFlow(const Flow& flow, const FieldParts& field, const guns::GunParts& guns, const Panels& ui) {
  flow.saveLoad->slider = ui.volumeSlider;

  game::GameManager& gm = *flow.gameManager;
  gm.healthbar = ui.healthbar;
  gm.levelupobj = &flow.levelup->object();
  gm.levelupsc = &flow.levelup->object();
  gm.leveltext = ui.leveltext;
  gm.SaveLoad = &flow.saveLoad->object();
  gm.spacialmechanism = &flow.special->object();
  gm.storefade = ui.storefade;
  gm.store = ui.storeAnimator;
  gm.gameplaymenu = ui.gameplayCanvas;
  gm.faildmenu = ui.faildmenu;
  gm.controller = guns.controller;
  gm.gunholder1 = guns.left.animator;
  gm.gunholder2 = guns.right.animator;

  game::levelup& lv = *flow.levelup;
  lv.randomspawner = field.randomspawner;
  lv.barrel1 = field.barrel1Animator;
  lv.barrel2 = field.barrel2Animator;
  lv.nerf1 = guns.left.animator;
  lv.nerf2 = guns.right.animator;
  lv.gameplaycanvas = ui.gameplayCanvas;
  lv.juicebox = ui.juicebox;
  lv.spacailup = ui.spacailup;
  lv.levelupcanvas = ui.levelupcanvas;
  lv.orange = ui.orange;
  lv.grapes = ui.grapes;
  lv.pineapple = ui.pineapple;
  lv.guava = ui.guava;
  lv.papaya = ui.papaya;
  lv.unlockfillbargraphic = ui.unlockfillbargraphic;
  lv.spacialimage = ui.spacialimage;
  lv.scoring = ui.scoring;

  game::spacialmechanism& special = *flow.special;
  special.leveltext = ui.leveltext;
  special.leveltext2 = ui.leveltext2;
  special.score = ui.score;
  special.scoring = ui.scoring;
  special.healthbar = ui.healthbarObject;
  special.spacialbar = ui.spacialbar;
  special.nightbackground = field.nightbackground;
  special.daybackground = field.daybackground;

  game::shopmechanism& shop = *flow.shop;
  shop.nerf = guns.left.models[0];
  shop.scifigun = guns.left.models[1];
  shop.goldgun = guns.left.models[2];
  shop.pistol = guns.left.models[3];
  shop.watergun = guns.left.models[4];
  shop.candygun = guns.left.models[5];
  shop.gunchange = &soundObject(shop.scene(), "gunchange", sounds::kGunChange);
  shop.buttons.assign(ui.buyButtonObjects.begin(), ui.buyButtonObjects.end());
  for (std::size_t slot = 0; slot < Panels::kGuns; ++slot) guns::applyBuySlot(guns.buySlots[slot], *ui.buyguns[slot]);

  game::uiScript& menus = *flow.ui;
  menus.menuCanvas = ui.menuCanvas;
  menus.gameplayCanvas = ui.gameplayCanvas;
  menus.shopcanvas = ui.shopcanvas;
  menus.settingcanvas = ui.settingcanvas;
  menus.GM = &gm.object();
  menus.bunchcoin = ui.bunchcoin;
  menus.storefade = ui.storefade;
  menus.adsmanager = &flow.ads->object();

  game::MyAdsManager& ads = *flow.ads;
  ads.GameMangerobj = gm.object().ref();
  ads.loosecanvas = ui.faildmenu->ref();
  ads.shopcanvas = ui.shopcanvas->ref();
  ads.text = ui.adText;

  for (game::creater2* spawner : field.creater2s) spawner->gameplaycanvas = ui.gameplayCanvas;
  for (game::Rainingmoney* spawner : field.rainingmoney) spawner->gameplaycanvas = ui.gameplayCanvas;
}

void wireGuns(const Flow& flow, const guns::GunParts& guns, const Panels& ui) {
  // The XP counter pops on the meter itself at every fruit hit.
  auto* xpcounter = ui.xpbar->get<sf::Animator>();
  if (!xpcounter) {
    xpcounter = &ui.xpbar->add<sf::Animator>();
    addXpCounterStates(*xpcounter);
  }
  for (game::ShootingController* c : {static_cast<game::ShootingController*>(guns.controller1),
                                      static_cast<game::ShootingController*>(guns.controller2)}) {
    c->xpcounter = xpcounter;
    c->xpbar = ui.xpbar;
    c->GameManagers = &flow.gameManager->object();
  }
  guns.tapLock->taps = {ui.tapLeft, ui.tapRight};
}

void wireCelebrations(sf::Scene& scene, const FieldParts& field, const Panels& ui) {
  // Confetti bursts over the field when the juice box or the special box shows.
  auto& spot = scene.create("confetti spot");
  spot.setPosition({0.0f, 1.5f, 2.0f});
  auto& hurray = soundObject(scene, "hurray", sounds::kCheer);
  auto& cheer = ui.juicebox->add<game::confetistarter>();
  cheer.confeti = field.confetti;
  cheer.pos = &spot;
  cheer.hurray = &hurray;
  auto& jackpot = ui.spacailup->add<game::safeeffect>();
  jackpot.confeti = field.confetti;
  jackpot.pos = &spot;
  jackpot.hurray = &hurray;
  jackpot.safe = &soundObject(scene, "safe", sounds::kCoinShower);
}

void bindControls(const Flow& flow, const guns::GunParts& guns, const Panels& ui) {
  game::uiScript& menus = *flow.ui;
  game::GameManager& gm = *flow.gameManager;
  game::MyAdsManager& ads = *flow.ads;
  game::shopmechanism& shop = *flow.shop;
  game::coincollection& coins = *ui.coincollection;
  ui.playButton->onClick = [&menus] { menus.play(); };
  ui.shopButton->onClick = [&menus] { menus.loadshop(); };
  ui.settingsButton->onClick = [&menus] { menus.loadsetting(); };
  ui.quitButton->onClick = [&menus] { menus.quit(); };
  ui.shopBackButton->onClick = [&menus] { menus.back(); };
  ui.settingsBackButton->onClick = [&menus] { menus.back(); };
  ui.storeShopButton->onClick = [&menus, fade = ui.storefade] {
    fade->deactivate();
    menus.loadshop();
  };
  ui.tapLeft->onClick = [c = guns.controller1] { c->OnTouch(); };
  ui.tapRight->onClick = [c = guns.controller2] { c->OnTouch(); };
  game::bindGunKeys(*ui.tapLeft, *ui.tapRight);
  for (std::size_t slot = 0; slot < Panels::kGuns; ++slot) {
    ui.buyButtons[slot]->onClick = [b = ui.buyguns[slot]] { b->Buy(); };
  }
  ui.defaultGunButton->onClick = [&shop] { shop.defaultgun(); };
  ui.rewardAdButton->onClick = [&ads] { ads.Rewardads(); };
  ui.claimButton->onClick = [&coins, &menus] {
    coins.coinadd();
    menus.claim();
  };
  ui.continueButton->onClick = [&ads] { ads.RewardadsforResume(); };
  ui.retryButton->onClick = [&gm] { gm.failedReload(); };
}

}  // namespace

void buildMainScene(sf::Scene& scene) {
  // The field plane is z = 0; at 40 degrees the camera sees about 6 x 10.7 units of it.
  auto& camera = scene.create("Main Camera");
  camera.setPosition({0.0f, 0.0f, 14.7f});
  camera.add<sf::Camera>();

  const FieldParts field = buildField(scene);
  const guns::GunParts guns = guns::buildGuns(scene);
  const Panels ui = buildPanels(scene);
  const Flow flow = buildFlow(scene);
  wireFlow(flow, field, guns, ui);
  wireGuns(flow, guns, ui);
  wireCelebrations(scene, field, ui);
  bindControls(flow, guns, ui);
}

}  // namespace content
