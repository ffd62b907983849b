#pragma once
#include "engine/core/Component.h"

namespace sf {
class Label;
}

namespace game {

/// The coins the level has earned so far (`coincollection.coinIncr`) on a HUD label, which
/// pops each time the tally grows.
class CoinTally : public sf::Component {
 public:
  sf::Label* amount = nullptr;

  void describe(sf::Fields& fields) override;
  void startUp() override;
  void frameStep() override;

 private:
  int shown_ = 0;
  float restSize_ = 0.0f;
  float pop_ = 0.0f;  // seconds of pop left
};

}  // namespace game
