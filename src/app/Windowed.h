#pragma once
#include "app/Options.h"

namespace sf {
class Engine;
}

namespace app {

class Lifecycle;
class Session;

/// Runs the game in a resizable portrait window with real frame times until the window is
/// closed or the game quits. With `--screenshot FILE` it runs `--frames`, or `--seconds` (default 1)
/// of game time, at a fixed 1/60 s (or `--dt`), writes the last frame as a PNG and returns. Returns
/// the exit code (1 when no window or no PNG could be had). `session` says who plays; a given
/// `--dt` fixes the frame time; a given `--frames` or `--seconds` (game time) ends the run.
/// Logs "first frame drawn after N ms" (since the process started) once. Outside a screenshot
/// `lifecycle` watches the window's events (the game pauses on leaving and shows "tap to
/// continue" on the way back; no engine frame runs while it holds the game).
int runWindowed(sf::Engine& engine, const Options& options, Session& session, Lifecycle& lifecycle);

}  // namespace app
