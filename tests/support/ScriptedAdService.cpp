/*
 * Plays the ad provider from flags that a test sets, and appends each ad it shows to one list. A
 * rewarded ad is the only kind with a lifetime: while it is up, further interstitial and rewarded
 * requests are ignored and leave no record, but banners still go through.
 */
#include "support/ScriptedAdService.h"

namespace sf {

ScriptedAdService::ScriptedAdService(Engine& engine, AdSettings settings)
    : AdService(engine), settings_(std::move(settings)) {}

void ScriptedAdService::showBanner(BannerPosition position) {
  banner_ = {true, position};
  shown_.emplace_back(position == BannerPosition::Bottom ? "banner bottom" : "banner top");
}

void ScriptedAdService::showInterstitial() {
  if (!interstitialReady_ || rewardedShowing_) return;
  shown_.emplace_back("interstitial");
}

void ScriptedAdService::showRewarded() {
  if (!rewardedReady_ || rewardedShowing_) return;
  rewardedShowing_ = true;
  shown_.emplace_back("rewarded");
}

std::optional<AdOverlay> ScriptedAdService::overlay() const {
  if (!rewardedShowing_) return std::nullopt;
  return AdOverlay{AdKind::Rewarded, 0.0f, true};
}

bool ScriptedAdService::completeRewarded() { return finishRewarded(Outcome::Completed); }

bool ScriptedAdService::skipRewarded() { return finishRewarded(Outcome::Skipped); }

// Clears the flag before notifying, so each shown ad reports one outcome: completing and then
// skipping returns true, then false.
bool ScriptedAdService::finishRewarded(Outcome outcome) {
  if (!rewardedShowing_) return false;
  rewardedShowing_ = false;
  notify(outcome, settings_.network, settings_.rewardedPlacement);
  return true;
}

}  // namespace sf
