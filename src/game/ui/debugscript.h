#pragma once
#include "engine/core/Component.h"

namespace sf {
class Label;
}

namespace game {

/// Two live values on debug labels: the level's coin award on `a`, the gun number on `b`.
class debugscript : public sf::Component {
 public:
  sf::Label* a = nullptr;
  sf::Label* b = nullptr;
  /// Left alone.
  sf::Label* c = nullptr;

  void describe(sf::Fields& fields) override;
  void frameStep() override;
};

}  // namespace game
