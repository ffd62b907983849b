#pragma once
#include <string>

namespace sf {

/// The step after SQLite's commit that makes it last where the file system itself does not:
/// on the desktop SQLite's fsync is all it takes; in the browser the file lives in memory until
/// it is copied into IndexedDB. Returns an empty string once the write is durable, else the
/// reason it is not.
[[nodiscard]] std::string makeDurable(const std::string& path);

}  // namespace sf
