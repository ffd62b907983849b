#include "game/shooting/vibration.h"

#include "engine/core/Engine.h"
#include "platform/common/Vibrator.h"

namespace game {

void vibration::lookUp(sf::Engine& engine) {
  playerClass = &engine.services();
  currentActivity = &engine;
  vibrator = engine.services().find<sf::Vibrator>();
}

void vibration::Vibrate(sf::Engine& engine, std::int64_t milliseconds) {
  // Looked up again only for another app run in the same process (the old handles are gone).
  if (currentActivity != &engine) lookUp(engine);
  if (!controller1Shared::vibrate) return;
  if (vibrator) static_cast<sf::Vibrator*>(vibrator)->vibrate(milliseconds);
}

}  // namespace game
