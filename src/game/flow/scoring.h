#pragma once
#include "engine/core/Component.h"

namespace sf {
class Label;
}

namespace game {

/// A second pair of labels: the shown score and "high " with the high score.
class scoring : public sf::Component {
 public:
  sf::Label* score = nullptr;
  sf::Label* highscore = nullptr;

  void describe(sf::Fields& fields) override;
  void frameStep() override;
};

}  // namespace game
