/*
 * Leaves the loading scene through one delayed call made at start-up.
 */
#include "game/ui/loadingscreen.h"

#include "engine/core/Engine.h"

namespace game {

void loadingscreen::startUp() {
  callAfter("mainscene", 2.0f, [this] { mainscene(); });
}

void loadingscreen::mainscene() { engine().scenes().load("main_scene"); }

}  // namespace game
