#pragma once
#include "app/Options.h"

namespace sf {
class Engine;
}

namespace app {

class Session;

/// Runs the frame loop without window or sound: `headlessFrames(options)` frames at `--dt`
/// (default 1/60 s), until the game quits or `session` is done; a caught
/// SIGTERM or SIGINT ends it with a log line. Returns the exit code.
int runHeadless(sf::Engine& engine, const Options& options, Session& session);
/// As above, with the devices playing (none reach a headless run).
int runHeadless(sf::Engine& engine, const Options& options);

/// SIGTERM and SIGINT end the run from now on, so the quit path runs instead of the process
/// dying on the spot. Installed before SDL starts, they are ours in a window too (SDL then
/// leaves them alone); the frame loops ask `stopCaught`.
void catchStopSignals();
/// Whether one of them came; the first call that sees it writes "stopped by SIGTERM" (or
/// SIGINT) to the engine's log.
[[nodiscard]] bool stopCaught(sf::Engine& engine);
/// Whether one of them came, with no line.
[[nodiscard]] bool stopCaught();

}  // namespace app
