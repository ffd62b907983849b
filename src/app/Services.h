#pragma once
#include "app/Options.h"

namespace sf {
class Engine;
}

namespace app {

/// Installs the app-wide services: save store, audio device, ad service, vibrator. A windowed
/// run gets the real audio device and controller rumble; a headless run a silent device and a
/// recording vibrator.
void installServices(sf::Engine& engine, const Options& options, bool windowed);

}  // namespace app
