/*
 * Simulates ad loading and showing with countdowns driven by tick. A slot goes from loading to
 * ready, is emptied when its ad is shown, and starts loading again when that ad ends. One ad at
 * most is on screen, and the engine stays paused for its duration.
 */
#include "platform/common/DesktopAdService.h"

#include "engine/core/Engine.h"

namespace sf {

namespace {

const char* kindName(AdKind kind) { return kind == AdKind::Rewarded ? "rewarded" : "interstitial"; }

}  // namespace

DesktopAdService::DesktopAdService(Engine& engine, AdSettings settings)
    : AdService(engine), settings_(std::move(settings)) {}

void DesktopAdService::initialize() {
  if (initialized_) return;
  initialized_ = true;
  startLoading(interstitial_);
  startLoading(rewarded_);
}

void DesktopAdService::startLoading(Slot& s) const {
  s.ready = false;
  s.loading = true;
  s.loadLeft = settings_.loadSeconds;
}

void DesktopAdService::showBanner(BannerPosition position) { banner_ = {true, position}; }

void DesktopAdService::showInterstitial() { show(AdKind::Interstitial); }

void DesktopAdService::showRewarded() { show(AdKind::Rewarded); }

void DesktopAdService::show(AdKind kind) {
  Slot& s = slot(kind);
  if (showing_ || !s.ready) {
    engine().log().write(std::string("ads: no ") + kindName(kind) + " ad ready; nothing shown");
    return;
  }
  s.ready = false;
  s.loading = false;
  showing_ = Showing{kind, kind == AdKind::Rewarded ? settings_.rewardedSeconds : settings_.interstitialSeconds};
  // Saved before pausing, so that a game already paused when the ad opened stays paused after it.
  pausedBefore_ = engine().paused();
  engine().setPaused(true);
}

std::optional<AdOverlay> DesktopAdService::overlay() const {
  if (!showing_) return std::nullopt;
  return AdOverlay{showing_->kind, showing_->secondsLeft, showing_->kind == AdKind::Rewarded};
}

void DesktopAdService::close() {
  if (showing_) end(false);
}

void DesktopAdService::end(bool watchedToEnd) {
  // Needs an ad on screen. The kind is copied first because the reset destroys it, and the slot
  // and the outcome below depend on it.
  const AdKind kind = showing_->kind;
  showing_.reset();
  engine().setPaused(pausedBefore_);
  startLoading(slot(kind));
  if (kind == AdKind::Rewarded) {
    notify(watchedToEnd ? Outcome::Completed : Outcome::Skipped, settings_.network, settings_.rewardedPlacement);
  }
}

void DesktopAdService::tick(float realSeconds) {
  if (!initialized_ || realSeconds < 0.0f) return;
  for (Slot* s : {&interstitial_, &rewarded_}) {
    if (!s->loading) continue;
    s->loadLeft -= realSeconds;
    if (s->loadLeft <= 0.0f) {
      s->loading = false;
      s->ready = true;
    }
  }
  // Runs after the loading loop, so a slot restarted by end() keeps its full time: with
  // loadSeconds 2.0 it still holds 2.0 after this tick and first shrinks on the next.
  if (showing_) {
    showing_->secondsLeft -= realSeconds;
    if (showing_->secondsLeft <= 0.0f) {
      showing_->secondsLeft = 0.0f;
      end(true);
    }
  }
}

}  // namespace sf
