#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace sf {
class AudioSource;
}

namespace content {

/// Sounds that follow the game's shared values: `tick` for each step of the win panel's coin
/// count-up, `fanfare` when the fruit-unlock stage rises (a new fruit kind joins the spawns).
class SoundCues : public sf::Component {
 public:
  sf::AudioSource* tick = nullptr;
  sf::AudioSource* fanfare = nullptr;

  void startUp() override;
  void frameStep() override;

 private:
  std::int32_t coins_ = 0;
  std::int32_t stage_ = 0;
};

}  // namespace content
