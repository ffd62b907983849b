#pragma once

namespace app {

class Run;

/// Runs `run` in a resizable portrait window until the window is closed, the game quits or a
/// given `--frames` or `--seconds` (game time) has run. With `--screenshot FILE` it runs a fixed
/// length of frames instead (see `WindowedFrame::Settings::screenshot`), writes the last frame
/// as a PNG and returns. Returns the exit code (1 when no window or no PNG could be had).
int runWindowed(Run& run);

}  // namespace app
