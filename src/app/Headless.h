#pragma once
#include "app/Options.h"

namespace sf {
class Engine;
}

namespace app {

class Session;

/// Runs the frame loop without window or sound: `--frames`, or `--seconds` (default 10) of
/// frames at `--dt` (default 1/60 s), until the game quits or `session` is done; a caught
/// SIGTERM or SIGINT ends it with a log line. Returns the exit code.
int runHeadless(sf::Engine& engine, const Options& options, Session& session);
/// As above, with the devices playing (none reach a headless run).
int runHeadless(sf::Engine& engine, const Options& options);

/// SIGTERM and SIGINT end a headless run's loop from now on, so the quit path runs instead of
/// the process dying on the spot (a windowed run gets them from SDL as a quit event).
void catchStopSignals();

}  // namespace app
