/*
 * Builds the closing text of a run from the engine's clock, the game's shared values and the
 * autoplay's counts. It only reads them, so it has to be called while the engine still exists.
 */
#include "app/RunSummary.h"

#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/TextFormat.h"
#include "game/state/SharedState.h"
#include "harness/Autoplay.h"
#include "platform/common/SaveStore.h"

namespace app {

namespace {

// Tenths of a second, in the "C" locale's digits whatever the process locale.
std::string seconds(double s) {
  // Adding 0.5 before the cut rounds to the nearest tenth: 2.36 gives 24.1, then 24, then "2.4 s".
  const auto tenths = static_cast<std::int64_t>(s * 10 + 0.5);
  return sf::formatInt(tenths / 10) + "." + sf::formatInt(tenths % 10) + " s";
}

}  // namespace

std::string runSummary(sf::Engine& engine, const Autoplay* autoplay, const std::string& savePath, float dt,
                       double wallSeconds) {
  using namespace game;
  const double ran = static_cast<double>(engine.time().frame()) * dt;
  // Frames count on through a pause but now() falls behind, so the difference is the paused time.
  const double paused = ran - engine.time().now();
  std::string text = "run over: " + seconds(ran) + " of game time";
  // 0.05 is the least that prints as 0.1, so rounding noise never shows as a pause.
  if (paused >= 0.05) text += " (" + seconds(paused) + " of it paused)";
  text += " in " + seconds(wallSeconds) + " of wall time\n";
  text += "  level " + sf::formatInt(GameManagerShared::level);
  if (autoplay) {
    text += ", " + sf::formatInt(autoplay->levelsWon()) + " won, " + sf::formatInt(autoplay->lossesHandled()) + " lost";
  }
  text += "\n  high score " + sf::formatInt(xpindicatorShared::highscore) + ", " +
          sf::formatInt(coincollectionShared::coinspr) + " coins\n";
  text += savePath == sf::SaveStore::kInMemory ? std::string("  progress not kept (--save :memory:)\n")
                                               : "  progress saved in " + sf::escapeForLog(savePath, 256) + "\n";
  return text;
}

}  // namespace app
