#pragma once
#include <cstdint>

namespace sf {
class Engine;
class Log;
class SaveStore;
}  // namespace sf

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

/// The coin balance and the high score.
struct Earnings {
  std::int32_t coins = 0;
  std::int32_t highscore = 0;
  bool operator==(const Earnings&) const = default;
};

/// The values in memory now; the player's once `earningsLoaded` (before, the app-start ones).
[[nodiscard]] Earnings earningsInMemory();
/// True once a started `GameManager` has loaded the save.
[[nodiscard]] bool earningsLoaded(sf::Engine& engine);

/// Takes earnings kept outside the store (a copy of the last values in memory, written when
/// they changed) into the store, in one transaction, where they differ from what it gives back.
/// For the start, before a `GameManager` loads the save.
EarningsSave takeEarnings(sf::SaveStore& store, const Earnings& kept, sf::Log& log);

}  // namespace game
