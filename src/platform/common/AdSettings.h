#pragma once
#include <functional>
#include <string>

namespace sf {

class Log;

/// Identifiers and timings of the advertisement network. The desktop values live in
/// `desktopDefaults()`; each field can be overridden from the environment:
///   SPLATFALL_AD_NETWORK, SPLATFALL_AD_APP_ID, SPLATFALL_AD_BANNER_PLACEMENT,
///   SPLATFALL_AD_INTERSTITIAL_PLACEMENT, SPLATFALL_AD_REWARDED_PLACEMENT,
///   SPLATFALL_AD_LOAD_SECONDS, SPLATFALL_AD_INTERSTITIAL_SECONDS, SPLATFALL_AD_REWARDED_SECONDS.
struct AdSettings {
  std::string network;
  std::string appId;
  std::string bannerPlacement;
  std::string interstitialPlacement;
  std::string rewardedPlacement;
  /// Real seconds until an ad is ready, after initialisation and after each show.
  float loadSeconds = 0.0f;
  /// Real seconds an interstitial stays on screen unless closed.
  float interstitialSeconds = 0.0f;
  /// Real seconds a rewarded ad must be watched for its reward.
  float rewardedSeconds = 0.0f;

  /// The values the desktop simulation uses when nothing overrides them.
  [[nodiscard]] static AdSettings desktopDefaults();
  /// `desktopDefaults()` with the SPLATFALL_AD_* variables `lookup` finds applied; a number
  /// that does not parse as a non-negative finite value keeps its default and logs one line.
  [[nodiscard]] static AdSettings fromEnvironment(Log& log, const std::function<const char*(const char*)>& lookup);
  /// `fromEnvironment` with this process's environment.
  [[nodiscard]] static AdSettings fromEnvironment(Log& log);
};

}  // namespace sf
