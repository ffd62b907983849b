/*
 * Picks the save path from two environment values taken as arguments; the overload without
 * arguments feeds it from getenv.
 */
#include "platform/common/SavePath.h"

#include <cstdlib>
#include <filesystem>

namespace sf {

std::optional<std::string> defaultSavePath(const char* xdgDataHome, const char* home) {
  namespace fs = std::filesystem;
  fs::path folder;
  // A relative XDG_DATA_HOME is invalid and must be ignored.
  if (xdgDataHome && *xdgDataHome && fs::path(xdgDataHome).is_absolute()) {
    folder = xdgDataHome;
  } else if (home && *home) {
    // An empty HOME does not get here, since it would give .local/share relative to the working
    // directory.
    folder = fs::path(home) / ".local" / "share";
  } else {
    return std::nullopt;
  }
  return (folder / "splatfall" / kSaveFileName).string();
}

std::optional<std::string> defaultSavePath() {
  return defaultSavePath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

}  // namespace sf
