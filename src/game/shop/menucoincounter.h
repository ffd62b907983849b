#pragma once
#include "engine/core/Component.h"

namespace sf {
class Label;
}

namespace game {

/// The menu's balance label: always the current balance, with no count-up.
class menucoincounter : public sf::Component {
 public:
  sf::Label* coincountertext = nullptr;

  void describe(sf::Fields& fields) override;
  void startUp() override;
  void frameStep() override;

 private:
  void refresh();
};

}  // namespace game
