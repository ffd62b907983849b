#pragma once
#include "engine/core/Component.h"
#include "game/state/SharedState.h"

namespace sf {
class Label;
}

namespace game {

/// The win panel's coins: adds the level's award to the balance once, and counts the shown
/// balance up to it one coin per fixed step.
class coincollection : public sf::Component, public coincollectionShared {
 public:
  /// Shows `coins`, the count on its way up to the balance.
  sf::Label* coincountertext = nullptr;
  /// Shows the award as "+" and `coinIncr`.
  sf::Label* coinIncrtext = nullptr;

  void describe(sf::Fields& fields) override;
  /// Adds the award to the balance, once per level.
  void coinadd();

  void startUp() override;
  void fixedStep() override;
};

}  // namespace game
