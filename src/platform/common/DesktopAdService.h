#pragma once
#include <optional>

#include "platform/common/AdService.h"
#include "platform/common/AdSettings.h"

namespace sf {

/// Simulates a real network on desktop: ads become ready `loadSeconds` after initialisation and
/// after each show; a shown ad covers the game (the engine is paused) until it ends. An
/// interstitial ends after its duration or when closed; a rewarded ad completes when watched to
/// its end and is skipped when closed early. Time is the real frame time.
class DesktopAdService final : public AdService {
 public:
  /// Nothing loads before `initialize()`.
  DesktopAdService(Engine& engine, AdSettings settings);

  [[nodiscard]] bool isInitialized() const override { return initialized_; }
  void initialize() override;
  void showBanner(BannerPosition position) override;
  [[nodiscard]] bool isInterstitialReady() const override { return interstitial_.ready; }
  void showInterstitial() override;
  [[nodiscard]] bool isRewardedReady() const override { return rewarded_.ready; }
  void showRewarded() override;
  [[nodiscard]] BannerState banner() const override { return banner_; }
  [[nodiscard]] std::optional<AdOverlay> overlay() const override;
  void close() override;

  /// The identifiers and timings in use.
  [[nodiscard]] const AdSettings& settings() const { return settings_; }

 private:
  struct Slot {
    bool ready = false;
    bool loading = false;
    float loadLeft = 0.0f;
  };
  struct Showing {
    AdKind kind;
    float secondsLeft;
  };

  void tick(float realSeconds) override;
  void show(AdKind kind);
  void end(bool watchedToEnd);
  void startLoading(Slot& slot) const;
  [[nodiscard]] Slot& slot(AdKind kind) { return kind == AdKind::Rewarded ? rewarded_ : interstitial_; }

  AdSettings settings_;
  bool initialized_ = false;
  BannerState banner_;
  Slot interstitial_;
  Slot rewarded_;
  std::optional<Showing> showing_;
  bool pausedBefore_ = false;
};

}  // namespace sf
