/*
 * Builds the ad settings by starting from the fixed desktop values and overwriting the fields for
 * which the lookup yields a usable text. The lookup is a parameter, so the same parsing works on
 * the process environment or on another source of variables.
 */
#include "platform/common/AdSettings.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/core/Compat.h"
#include "engine/core/Log.h"

namespace sf {

AdSettings AdSettings::desktopDefaults() {
  AdSettings s;
  s.network = "desktop-sim";
  s.appId = "desktop-app";
  s.bannerPlacement = "desktop-banner";
  s.interstitialPlacement = "desktop-interstitial";
  s.rewardedPlacement = "desktop-rewarded";
  s.loadSeconds = 2.0f;
  s.interstitialSeconds = 3.0f;
  s.rewardedSeconds = 5.0f;
  return s;
}

AdSettings AdSettings::fromEnvironment(Log& log, const std::function<const char*(const char*)>& lookup) {
  AdSettings s = desktopDefaults();
  auto text = [&](const char* name, std::string& field) {
    // Unset and empty variables both leave the default, so an identifier cannot be blanked this
    // way.
    if (const char* v = lookup(name); v && *v) field = v;
  };
  auto seconds = [&](const char* name, float& field) {
    const char* v = lookup(name);
    if (!v || !*v) return;
    const std::string_view sv(v);
    float parsed = 0.0f;
    const auto [end, ec] = sf::compat::fromChars(sv.data(), sv.data() + sv.size(), parsed);
    // The whole text must be consumed: "5s" parses as 5 but stops before the "s", so it is
    // rejected. Zero passes, while negative, infinite and NaN values do not.
    if (ec != std::errc() || end != sv.data() + sv.size() || !std::isfinite(parsed) || parsed < 0.0f) {
      log.write(std::string("ads: ") + name + "='" + v + "' is not a number of seconds; keeping the default");
      return;
    }
    field = parsed;
  };
  text("SPLATFALL_AD_NETWORK", s.network);
  text("SPLATFALL_AD_APP_ID", s.appId);
  text("SPLATFALL_AD_BANNER_PLACEMENT", s.bannerPlacement);
  text("SPLATFALL_AD_INTERSTITIAL_PLACEMENT", s.interstitialPlacement);
  text("SPLATFALL_AD_REWARDED_PLACEMENT", s.rewardedPlacement);
  seconds("SPLATFALL_AD_LOAD_SECONDS", s.loadSeconds);
  seconds("SPLATFALL_AD_INTERSTITIAL_SECONDS", s.interstitialSeconds);
  seconds("SPLATFALL_AD_REWARDED_SECONDS", s.rewardedSeconds);
  return s;
}

AdSettings AdSettings::fromEnvironment(Log& log) {
  // getenv returns null for an unset variable, which both helpers take as no override.
  return fromEnvironment(log, [](const char* name) -> const char* { return std::getenv(name); });
}

}  // namespace sf
