/*
 * Switches the main scene's canvases by activating one and deactivating others, and leads from a
 * claimed award to the next level. claim schedules the delayed calls, menu adjusts the shared
 * level counters, and GameManager then reloads.
 */
#include "game/ui/uiScript.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/ads/MyAdsManager.h"
#include "game/flow/GameManager.h"
#include "game/state/Saturating.h"
#include "game/state/SharedState.h"

namespace game {

void uiScript::describe(sf::Fields& fields) {
  fields("menuCanvas", menuCanvas);
  fields("gameplayCanvas", gameplayCanvas);
  fields("shopcanvas", shopcanvas);
  fields("settingcanvas", settingcanvas);
  fields("GM", GM);
  fields("bunchcoin", bunchcoin);
  fields("storefade", storefade);
  fields("adsmanager", adsmanager);
}

void uiScript::play() {
  menuCanvas->deactivate();
  gameplayCanvas->activate();
}

void uiScript::loadshop() {
  shopcanvas->activate();
  menuCanvas->deactivate();
  storefade->deactivate();
}

void uiScript::loadsetting() {
  settingcanvas->activate();
  menuCanvas->deactivate();
}

void uiScript::back() {
  settingcanvas->deactivate();
  menuCanvas->activate();
  shopcanvas->deactivate();
}

void uiScript::claim() {
  bunchcoin->activate();
  // One return to the menu per level: a second one due would reload twice and skip a level.
  if (coincollectionShared::coins == coincollectionShared::coinspr && !isCallPending("menu")) {
    callAfter("menu", 2.0f, [this] { menu(); });
  }
  // Tested now, while both counters still hold this level's values; the call runs at 1 s, before
  // menu changes them at 2 s.
  if (GameManagerShared::level == GameManagerShared::spacialvar) callAfter("ads", 1.0f, [this] { ads(); });
}

void uiScript::menu() {
  coincollectionShared::claim = false;
  if (GameManagerShared::level == GameManagerShared::spacialvar) {
    // spacialvar must be computed before level drops: with both at 5, spacialvar becomes 7 and
    // level 4. In the other order it would become 6.
    GameManagerShared::spacialvar = saturatingAdd(GameManagerShared::level, 2);
    GameManagerShared::level = saturatingSub(GameManagerShared::level, 1);
  } else {
    difficultychange();
  }
  GM->get<GameManager>()->Reload();
}

void uiScript::difficultychange() {
  // Only 2 moves on, to 3; other values stay as they are.
  if (creater2Shared::difficulty == 2) creater2Shared::difficulty = 3;
}

void uiScript::ads() { adsmanager->get<MyAdsManager>()->interstitialads(); }

void uiScript::quit() {
  engine().requestQuit();
  log().write("game quit");
}

}  // namespace game
