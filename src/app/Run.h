#pragma once
#include "app/Options.h"

namespace sf {
class Engine;
}

namespace app {

/// Sets up the engine for a run: seed, services, scenes, the first load.
void prepare(sf::Engine& engine, const Options& options);
/// Runs the game as the options say; returns the process exit code.
int run(const Options& options);
/// Runs the frame loop without window or sound; returns the exit code.
int runHeadless(sf::Engine& engine, const Options& options);

}  // namespace app
