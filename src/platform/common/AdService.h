#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sf {

class Engine;

/// Where the banner sits.
enum class BannerPosition { Top, Bottom };

/// The kinds of full-screen advertisement.
enum class AdKind { Interstitial, Rewarded };

/// The banner as it stands.
struct BannerState {
  bool shown = false;
  BannerPosition position = BannerPosition::Bottom;
};

/// A full-screen advertisement on screen now, for the overlay the renderer draws.
struct AdOverlay {
  AdKind kind = AdKind::Interstitial;
  float secondsLeft = 0.0f;
  /// Closing now would forfeit the reward (a rewarded ad not yet watched to its end).
  bool closeSkips = false;
};

/// Advertisements the game shows, with the notifications of a rewarded ad. Notifications are
/// delivered on the main thread at the start of a frame (an engine ticker), never inside the
/// call that showed the ad.
class AdService {
 public:
  /// Receives the network name and the placement id of the advertisement.
  using Handler = std::function<void(const std::string& network, const std::string& placement)>;

  /// Registers the delivery ticker with `engine`; the service must not outlive it.
  explicit AdService(Engine& engine);
  virtual ~AdService();
  AdService(const AdService&) = delete;
  AdService& operator=(const AdService&) = delete;

  /// True once `initialize()` ran.
  [[nodiscard]] virtual bool isInitialized() const = 0;
  /// Starts the provider; advertisements begin to load.
  virtual void initialize() = 0;
  /// Shows the banner at `position` (and keeps it shown).
  virtual void showBanner(BannerPosition position) = 0;
  /// True when an interstitial can be shown now.
  [[nodiscard]] virtual bool isInterstitialReady() const = 0;
  /// Shows an interstitial if one is ready; otherwise does nothing.
  virtual void showInterstitial() = 0;
  /// True when a rewarded ad can be shown now.
  [[nodiscard]] virtual bool isRewardedReady() const = 0;
  /// Shows a rewarded ad if one is ready; its outcome arrives later as a notification.
  virtual void showRewarded() = 0;

  /// The banner's state.
  [[nodiscard]] virtual BannerState banner() const = 0;
  /// The full-screen advertisement on screen, if any.
  [[nodiscard]] virtual std::optional<AdOverlay> overlay() const = 0;
  /// The player closes the advertisement on screen (tap, Escape); nothing when none shows.
  virtual void close() = 0;

  /// Subscribes to `rewardedCompleted` (the rewarded ad was watched, the reward is due); returns an id for
  /// `unsubscribe`.
  int subscribeRewardedCompleted(Handler handler);
  /// Subscribes to `rewardedSkipped` (the rewarded ad was closed early, no reward); returns an id for `unsubscribe`.
  int subscribeRewardedSkipped(Handler handler);
  /// Removes a handler (safe from inside a handler); it receives nothing from then on.
  void unsubscribe(int id);

 protected:
  enum class Outcome { Completed, Skipped };
  /// Queues a notification for delivery at the start of the next frame's ticker run.
  void notify(Outcome outcome, std::string network, std::string placement);
  /// Runs at the start of every frame with the real frame time, before notifications go out.
  virtual void tick(float realSeconds) = 0;
  /// The engine the service pauses and ticks with.
  [[nodiscard]] Engine& engine() const { return engine_; }

 private:
  struct Subscription {
    int id;
    Outcome outcome;
    std::shared_ptr<Handler> handler;
  };
  struct Notification {
    Outcome outcome;
    std::string network;
    std::string placement;
  };
  int subscribe(Outcome outcome, Handler handler);
  void deliver();

  Engine& engine_;
  int tickerId_ = 0;
  int nextId_ = 1;
  std::vector<Subscription> subscriptions_;
  std::vector<Notification> queue_;
};

}  // namespace sf
