/*
 * Decides once at start-up whether the snow is active; below level 4 it leaves the object as it
 * was.
 */
#include "game/flow/weather.h"

#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"

namespace game {

void weather::describe(sf::Fields& fields) { fields("snow", snow); }

void weather::startUp() {
  if (GameManagerShared::level < 4) return;
  snowlevel = random().range(1, 3);
  if (snowlevel == 1) snow->activate();
  if (snowlevel == 2) snow->deactivate();
}

}  // namespace game
