/*
 * Drives a level from loading to its end. Start-up restores the progress and sets the scene up;
 * each frame then watches for a full bar, which starts a delayed win. A bomb can cancel that wait
 * until the win sequence begins. Both endings reset the shared run values and load the same scene
 * again, so progress travels through shared state and the save.
 */
#include "game/flow/GameManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TextFormat.h"
#include "engine/media/Animator.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/flow/levelup.h"
#include "game/flow/spacialmechanism.h"
#include "game/save/SaveLoad.h"
#include "game/shop/shopmechanism.h"
#include "game/state/Saturating.h"
#include "platform/common/AdService.h"

namespace game {

void GameManager::describe(sf::Fields& fields) {
  fields("healthbar", healthbar);
  fields("levelupobj", levelupobj);
  fields("levelupsc", levelupsc);
  fields("leveltext", leveltext);
  fields("SaveLoad", SaveLoad);
  fields("spacialmechanism", spacialmechanism);
  fields("storefade", storefade);
  fields("store", store);
  fields("gameplaymenu", gameplaymenu);
  fields("faildmenu", faildmenu);
  fields("controller", controller);
  fields("gunholder1", gunholder1);
  fields("gunholder2", gunholder2);
}

void GameManager::startUp() {
  // Must come first: the bar size, label and special-level test below read the progress.
  SaveLoad->get<game::SaveLoad>()->Load();
  level1();
  leveltext->text = "LEVEL " + sf::formatInt(level);
  fillvaluefix();
  newopen();
  if (sf::SceneObject* shop = scene().find("shopmech")) shop->get<shopmechanism>()->setgun();
  if (level == spacialvar) spacialLevel();
  autoOpen();
  showbanner();
}

void GameManager::frameStep() {
  if (healthbar->value() == healthbar->maxValue() && !levelupcall) {
    // `BonusTime` reads and `EndGame` cancels this wait by its name, so the strings must match.
    // The flag stops a bar that stays full from scheduling it every frame.
    callAfter("levelup", 8.0f, [this] { levelup(); });
    levelupcall = true;
  }
}

void GameManager::level1() { healthbar->setMaxValue(static_cast<float>(healthbarmaxValue)); }

void GameManager::fillvaluefix() {
  // Only a completed fill starts over; a partial one such as 0.5 is kept.
  if (unlockbarShared::fillvalue == 1.0f) unlockbarShared::fillvalue = 0.0f;
}

void GameManager::newopen() { levelupsc->get<game::levelup>()->newopen(); }

void GameManager::spacialLevel() { spacialmechanism->get<game::spacialmechanism>()->mechanism(); }

void GameManager::autoOpen() {
  if (coincollectionShared::coinspr >= tuning.pistolPrice && !pistol) {
    storefade->activate();
    store->play("store");
  }
}

void GameManager::showbanner() {
  if (auto* ads = engine().services().find<sf::AdService>()) ads->showBanner(sf::BannerPosition::Bottom);
}

void GameManager::levelup() {
  // Set before the sequence starts, so that `EndGame` has no effect from here on.
  levelComplete_ = true;
  levelupobj->get<game::levelup>()->levelupgunanim();
  if (xpindicatorShared::ScoreMultiplier == 5)
    coincollectionShared::coinIncr = saturatingAdd(coincollectionShared::coinIncr, tuning.x5Award);
}

void GameManager::Reload() {
  // Raised first because `increaseEnemy` tests the new level: leaving level 5 gives 6, which sets
  // `enemy` to 2.
  level = saturatingAdd(level, 1);
  increaseice();
  resetvalues();
  increasehealthbar();
  increaseEnemy();
  engine().scenes().load(scene().name());
  SaveLoad->get<game::SaveLoad>()->Save();
}

void GameManager::resetvalues() {
  // These values are static and outlive the scene, so loading it again would not clear them.
  controller1Shared::score = 0;
  controller1Shared::normalspawn = true;
  controller1Shared::juicebar = 0.0f;
  controller1Shared::xp = 5.0f;
  randomspawnShared::producet = tuning.spawnSeconds;
  xpindicatorShared::RealScore = 0;
  powermoverShared::speed = 5.0f;
  healthbar->setValue(0.0f);
  coincollectionShared::coinIncr = tuning.levelAward;
  for (sf::SceneObject* cloud : scene().findWithTag("cloud")) scene().destroy(*cloud);
}

void GameManager::increaseice() {
  if (creater2Shared::enemyIntervalmin >= tuning.enemyFloor) {
    // Both ends drop by the same step, which keeps the width of the interval.
    creater2Shared::enemyIntervalmin -= tuning.enemyStep;
    creater2Shared::enemyIntervalmax -= tuning.enemyStep;
  }
}

void GameManager::increasehealthbar() {
  // The cap is tested before growing, so the last step may pass it: with a cap of 50 and growth of
  // 10, 45 becomes 55. The slider takes the new size in `level1` at the next start-up.
  if (healthbar->maxValue() < static_cast<float>(tuning.barCap))
    healthbarmaxValue = saturatingAdd(healthbarmaxValue, tuning.barGrowth);
}

void GameManager::increaseEnemy() {
  if (level > 5) creater2Shared::enemy = 2;
}

void GameManager::EndGame() {
  // Once the sequence runs the level is won: a late bomb must not put the lose panel over it.
  if (levelComplete_) return;
  // `levelupcall` stays true, so a bar that is still full does not schedule the win again before
  // `resume`.
  cancelCall("levelup");
  callAfter("endit", 1.5f, [this] { endit(); });
}

void GameManager::endit() {
  gameplaymenu->deactivate();
  faildmenu->activate();
}

void GameManager::failedReload() {
  resetvalues();
  faildmenu->deactivate();
  SaveLoad->get<game::SaveLoad>()->Save();
  engine().scenes().load(scene().name());
  if (level == spacialvar) {
    // Moves the special mark past the failed level: failing at 7 makes it 9, so level 7 no longer
    // matches.
    spacialvar = saturatingAdd(level, 2);
    SaveLoad->get<game::SaveLoad>()->savespacial();
  }
}

void GameManager::resume() {
  gameplaymenu->activate();
  faildmenu->deactivate();
  controller->activate();
  // Lets a bar that is still full start a new 8 s wait; score and bar are not reset here.
  levelupcall = false;
  gunholder1->play("idle");
  gunholder2->play("idle");
}

}  // namespace game
