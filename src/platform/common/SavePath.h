#pragma once
#include <optional>
#include <string>

namespace sf {

/// File name of the save store inside the data folder.
inline constexpr const char* kSaveFileName = "save.db";

/// The default store path for these environment values: `$XDG_DATA_HOME/splatfall/save.db` when
/// XDG_DATA_HOME is an absolute path, else `$HOME/.local/share/splatfall/save.db`; nothing
/// when neither gives a folder. Either argument may be null.
[[nodiscard]] std::optional<std::string> defaultSavePath(const char* xdgDataHome, const char* home);
/// `defaultSavePath` from this process's environment.
[[nodiscard]] std::optional<std::string> defaultSavePath();

}  // namespace sf
