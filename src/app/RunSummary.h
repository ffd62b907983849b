#pragma once
#include <string>

namespace sf {
class Engine;
}

namespace app {

class Autoplay;

/// What a headless run did, for a player reading the terminal: the game time its frames of `dt`
/// add up to (and how much of it the game stood paused), the wall time, the level
/// reached, the levels won and runs lost (when `autoplay` played), the high score, the coins and
/// where the progress went. A few lines, each ending in '\n'.
[[nodiscard]] std::string runSummary(sf::Engine& engine, const Autoplay* autoplay, const std::string& savePath,
                                     float dt, double wallSeconds);

}  // namespace app
