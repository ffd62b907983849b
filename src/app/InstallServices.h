#pragma once
#include "app/Options.h"

namespace sf {
class Engine;
}

namespace app {

/// Installs the app-wide services in the engine's registry: save store, audio device, ad
/// service, vibrator. A windowed run gets the real audio device and the device's own vibrator;
/// a headless run a silent device and no vibration at all.
void installServices(sf::Engine& engine, const Options& options, bool windowed);

}  // namespace app
