#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/common/AdService.h"
#include "platform/common/AdSettings.h"

namespace sf {

/// An ad provider for tests: readiness and outcomes on command, and a record of what was
/// shown, in order ("banner bottom", "banner top", "interstitial", "rewarded"). It does not
/// pause the engine. An interstitial is over as soon as it is shown; a rewarded ad stays on
/// screen until `completeRewarded()` / `skipRewarded()` (or `close()`).
class ScriptedAdService final : public AdService {
 public:
  /// Starts uninitialised, nothing ready; notifications name `settings`' network and rewarded placement.
  explicit ScriptedAdService(Engine& engine, AdSettings settings = AdSettings::desktopDefaults());

  [[nodiscard]] bool isInitialized() const override { return initialized_; }
  void initialize() override { initialized_ = true; }
  void showBanner(BannerPosition position) override;
  [[nodiscard]] bool isInterstitialReady() const override { return interstitialReady_; }
  void showInterstitial() override;
  [[nodiscard]] bool isRewardedReady() const override { return rewardedReady_; }
  void showRewarded() override;
  [[nodiscard]] BannerState banner() const override { return banner_; }
  [[nodiscard]] std::optional<AdOverlay> overlay() const override;
  /// Skips the rewarded ad on screen, if any.
  void close() override { skipRewarded(); }

  /// Readiness stays as set; showing does not consume it.
  void setInterstitialReady(bool ready) { interstitialReady_ = ready; }
  void setRewardedReady(bool ready) { rewardedReady_ = ready; }
  /// Ends the rewarded ad on screen as watched; `rewardedCompleted` goes out at the next frame.
  /// False when none is on screen.
  bool completeRewarded();
  /// Ends the rewarded ad on screen as closed early; `rewardedSkipped` goes out at the next frame.
  bool skipRewarded();

  /// Everything shown so far, in order.
  [[nodiscard]] const std::vector<std::string>& shown() const { return shown_; }
  /// The identifiers the notifications carry.
  [[nodiscard]] const AdSettings& settings() const { return settings_; }

 private:
  void tick(float) override {}
  bool finishRewarded(Outcome outcome);

  AdSettings settings_;
  bool initialized_ = false;
  bool interstitialReady_ = false;
  bool rewardedReady_ = false;
  bool rewardedShowing_ = false;
  BannerState banner_;
  std::vector<std::string> shown_;
};

}  // namespace sf
