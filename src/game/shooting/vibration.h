#pragma once
#include <cstdint>

#include "game/state/SharedState.h"

namespace sf {
class Engine;
}

namespace game {

/// Vibrates the device through the platform's vibrator service, unless the player switched
/// vibration off (`controller1::vibrate`). Class-wide only: the handles are looked up on the
/// first call and kept.
class vibration : public vibrationShared {
 public:
  vibration() = delete;

  /// Vibrates for `milliseconds` when vibration is on; `engine` is the running app.
  static void Vibrate(sf::Engine& engine, std::int64_t milliseconds);

 private:
  static void lookUp(sf::Engine& engine);
};

}  // namespace game
