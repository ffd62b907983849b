#pragma once
#include <string>

namespace sf {
class Engine;
}

namespace app {

class Autoplay;

/// What a headless run did, for a player reading the terminal: the game and wall time, the level
/// reached, the levels won and runs lost (when `autoplay` played), the high score, the coins and
/// where the progress went. A few lines, each ending in '\n'.
[[nodiscard]] std::string runSummary(sf::Engine& engine, const Autoplay* autoplay, const std::string& savePath,
                                     double wallSeconds);

}  // namespace app
