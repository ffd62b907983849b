#pragma once
#include <optional>
#include <string>

#include <glm/vec2.hpp>

namespace app {

/// Where the desktop window was and how large, kept across runs in the save folder's settings
/// file (beside the save, never among the game's records).
struct WindowPlacement {
  glm::ivec2 position{0, 0};
  glm::ivec2 size{0, 0};

  /// The settings file of the save at `savePath` ("settings.ini" in its folder); empty for
  /// `:memory:`, which keeps nothing.
  [[nodiscard]] static std::string fileFor(const std::string& savePath);
  /// The placement in `file`; nullopt when there is none, or it is unreadable or out of range.
  [[nodiscard]] static std::optional<WindowPlacement> load(const std::string& file);
  /// Writes the placement to `file` whole (a temp file renamed over it), keeping its other
  /// lines; false when that fails.
  [[nodiscard]] bool save(const std::string& file) const;
};

}  // namespace app
