#pragma once
#include <optional>
#include <string>

namespace app {

/// The save file, or the companion of it (`-wal`, `-shm`, `-journal`, `.lock`), that writing to
/// `output` would reach, through any spelling of the path, a relative one, a link or a hard
/// link; nullopt when it reaches none of them.
[[nodiscard]] std::optional<std::string> saveFileReachedBy(const std::string& output, const std::string& savePath);

/// Whether `path` could be opened for writing (an existing file we may write, or a new name in
/// a folder we may write), found without creating or changing anything.
[[nodiscard]] bool writable(const std::string& path);

}  // namespace app
