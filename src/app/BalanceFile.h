#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "game/state/Balance.h"

namespace app {

/// A balance file read: the tunables, or the one-line error ("FILE:LINE: table.key: what").
struct BalanceLoad {
  game::Balance balance;
  std::string error;
  [[nodiscard]] bool ok() const { return error.empty(); }
};

/// Parses TOML text: `[table]` sections of `key = value` rows, the names of BalanceValues.def.
/// Keys left out keep the game's defaults; an unknown table or key, a value of the wrong type or
/// out of its range is an error. `name` is the file's name in the error.
[[nodiscard]] BalanceLoad parseBalance(std::string_view text, const std::string& name);

/// Reads and parses the balance file at `path`.
[[nodiscard]] BalanceLoad loadBalance(const std::string& path);

/// Puts the `--balance` file in play before a run opens; 2 (after its one line) when it cannot.
[[nodiscard]] std::optional<int> applyBalanceFile(const std::optional<std::string>& path);

/// `b` as a balance file's text, every table and key with its value.
[[nodiscard]] std::string balanceToml(const game::Balance& b);

}  // namespace app
