#pragma once
#include <cstdint>

namespace game {

/// The game's tunables (prices, awards, the level bar, spawning, unlocks, the x-meter bands),
/// listed once in BalanceValues.def with the game's own values as defaults.
struct Balance {
#define BALANCE_VALUE(table, key, type, name, value) type name = value;
#include "game/state/BalanceValues.def"
#undef BALANCE_VALUE
};

/// The tunables in play: the defaults unless the app read a balance file at start-up (before
/// any scene, followed by `resetSharedState()`, since some app-start values come from here).
inline constinit Balance tuning{};

/// Calls `f(table, key, value)` for every tunable of `b`, in the table's order; `value` is a
/// reference to the member (std::int32_t or float).
template <class F>
void forEachBalanceValue(Balance& b, F&& f) {
#define BALANCE_VALUE(table, key, type, name, value) f(#table, #key, b.name);
#include "game/state/BalanceValues.def"
#undef BALANCE_VALUE
}

}  // namespace game
