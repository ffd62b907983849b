/*
 * Connects the scene's panels to the ad service: requests go out through the public show methods,
 * and results come back through two subscribed handlers. The handlers are attached while the
 * component is enabled, with the service and both ids remembered for detaching them. A reward is
 * not tied to the request that started the ad; the panels active on completion decide it.
 */
#include "game/ads/MyAdsManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/flow/GameManager.h"
#include "game/state/Saturating.h"
#include "game/state/SharedState.h"
#include "platform/common/AdService.h"

namespace game {

void MyAdsManager::describe(sf::Fields& fields) {
  fields("GameMangerobj", GameMangerobj);
  fields("loosecanvas", loosecanvas);
  fields("shopcanvas", shopcanvas);
  fields("text", text);
}

// Looked up afresh on each use and may be null, so the callers test it first.
sf::AdService* MyAdsManager::service() const { return engine().services().find<sf::AdService>(); }

void MyAdsManager::created() { initialise(); }

void MyAdsManager::startUp() { initialise(); }

void MyAdsManager::initialise() {
  sf::AdService* ads = service();
  // Called from both created() and startUp(); the check makes the second call do nothing once the
  // service is initialized.
  if (ads && !ads->isInitialized()) ads->initialize();
}

void MyAdsManager::enabled() { subscribe(); }

void MyAdsManager::disabled() { unsubscribe(); }

// Normally already done by disabled(); a removal must never leave a handler behind.
void MyAdsManager::removed() { unsubscribe(); }

void MyAdsManager::subscribe() {
  sf::AdService* ads = service();
  // Subscribing twice would overwrite the first ids and run the handlers twice for one ad,
  // granting its reward twice.
  if (!ads || subscribedTo_) return;
  subscribedTo_ = ads;
  completedId_ = ads->subscribeRewardedCompleted([this](const std::string& network, const std::string& placement) {
    RewardedAdCompletedHandler(network, placement);
  });
  skippedId_ = ads->subscribeRewardedSkipped([this](const std::string& network, const std::string& placement) {
    RewardedAdSkippedHandler(network, placement);
  });
}

void MyAdsManager::unsubscribe() {
  if (!subscribedTo_) return;
  // A service replaced in the meantime took its subscriptions with it.
  if (subscribedTo_ == service()) {
    subscribedTo_->unsubscribe(completedId_);
    subscribedTo_->unsubscribe(skippedId_);
  }
  subscribedTo_ = nullptr;
}

void MyAdsManager::Rewardads() {
  sf::AdService* ads = service();
  // Showing the ad grants nothing yet; the reward waits for RewardedAdCompletedHandler().
  if (ads && ads->isRewardedReady()) {
    ads->showRewarded();
    text->text = "ad loaded";
  } else {
    text->text = " ad faild";
  }
}

void MyAdsManager::RewardadsforResume() {
  sf::AdService* ads = service();
  if (ads && ads->isRewardedReady()) {
    ads->showRewarded();
  } else {
    text->text = " ad faild";
  }
}

void MyAdsManager::interstitialads() {
  sf::AdService* ads = service();
  if (ads && ads->isInterstitialReady()) ads->showInterstitial();
}

bool MyAdsManager::isUp(sf::ObjRef panel) const {
  const sf::SceneObject* obj = scene().resolve(panel);
  // Tests the panel's own active flag. A reference that does not resolve counts as not up.
  return obj && obj->isActive();
}

void MyAdsManager::RewardedAdCompletedHandler(const std::string& /*network*/, const std::string& /*placement*/) {
  // The two panel checks are independent: with both up, the coins are added and the run resumes;
  // with neither up, the completion is just logged.
  if (isUp(shopcanvas)) coincollectionShared::coinspr = saturatingAdd(coincollectionShared::coinspr, 150);
  if (isUp(loosecanvas)) {
    if (sf::SceneObject* gm = scene().resolve(GameMangerobj)) gm->get<GameManager>()->resume();
  }
  log().write("Rewarded ad has completed. The user should be rewarded now.");
}

void MyAdsManager::RewardedAdSkippedHandler(const std::string& /*network*/, const std::string& /*placement*/) {
  log().write("Rewarded ad was skipped. The user should NOT be rewarded.");
}

}  // namespace game
