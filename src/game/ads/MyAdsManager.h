#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ObjRef.h"

namespace sf {
class AdService;
class Label;
}  // namespace sf

namespace game {

/// The game's glue to the ad service: initialises it, shows interstitial and rewarded ads,
/// and grants a completed rewarded ad's reward by the panel that is up when it arrives: 150
/// coins in the shop, a continued run on the lose panel.
class MyAdsManager : public sf::Component {
 public:
  /// Carries the `GameManager` of the scene.
  sf::ObjRef GameMangerobj;
  /// The lose panel.
  sf::ObjRef loosecanvas;
  /// The shop panel.
  sf::ObjRef shopcanvas;
  /// Shows the outcome of a request for a rewarded ad.
  sf::Label* text = nullptr;

  void describe(sf::Fields& fields) override;
  void created() override;
  void startUp() override;
  void enabled() override;
  void disabled() override;
  void removed() override;

  /// The shop's watch-an-ad control.
  void Rewardads();
  /// The lose panel's continue control.
  void RewardadsforResume();
  void interstitialads();

 private:
  void initialise();
  void subscribe();
  void unsubscribe();
  void RewardedAdCompletedHandler(const std::string& network, const std::string& placement);
  void RewardedAdSkippedHandler(const std::string& network, const std::string& placement);
  [[nodiscard]] sf::AdService* service() const;
  [[nodiscard]] bool isUp(sf::ObjRef panel) const;

  // The service the handlers are subscribed with (null while not subscribed).
  sf::AdService* subscribedTo_ = nullptr;
  int completedId_ = 0;
  int skippedId_ = 0;
};

}  // namespace game
