#pragma once
#include <chrono>
#include <cstdint>

#include "app/Options.h"

namespace sf {
class Engine;
}

namespace app {

class Session;

/// Sets up the engine for a run: seed, services, scenes, the first load. Returns the seed used.
std::uint64_t prepare(sf::Engine& engine, const Options& options);
/// Runs the game as the options say; returns the process exit code.
int run(const Options& options);
/// Runs the frame loop without window or sound; returns the exit code.
int runHeadless(sf::Engine& engine, const Options& options);
/// As above, with `session` playing.
int runHeadless(sf::Engine& engine, const Options& options, Session& session);

/// When the process started (the first call, made at the top of main()).
std::chrono::steady_clock::time_point processStart();

}  // namespace app
