#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "game/state/SharedState.h"

namespace game {

/// A self-timed spawner: one copy at start-up and then every `producetime` seconds. Copies
/// tagged "snowsplator" or "power" set how many templates are eligible.
class creater1 : public sf::Component, public creater1Shared {
 public:
  sf::SceneObject* pos = nullptr;
  std::vector<const sf::Template*> my_Objects;
  std::int32_t difficulty = 2;
  float timer = 0.0f;

  void describe(sf::Fields& fields) override;
  void startUp() override;
  void frameStep() override;

  void spawn();

 private:
  bool warned_ = false;
};

}  // namespace game
