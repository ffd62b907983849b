#pragma once

namespace sf {
class Engine;
}

namespace game {

enum class EarningsSave {
  Saved,       ///< both records written in one transaction
  Unchanged,   ///< the store already gives back both values: nothing written
  NotStarted,  ///< no game scene whose save load has run (loading, between scenes)
  Failed,      ///< the transaction failed: the store keeps both old values
};

/// Writes what the player has earned that would otherwise wait for a level end, the coin
/// balance ("coins") and the high score ("highscore"), with the level-end save's own writers,
/// in one store transaction. Skipped while no started `GameManager` has loaded the save, and
/// when a read of either key would already give the value in memory.
EarningsSave saveEarnings(sf::Engine& engine);

}  // namespace game
