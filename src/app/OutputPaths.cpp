#include "app/OutputPaths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/common/SaveStore.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// Where a write to a path lands: its file's identity when it exists, and the real folder plus
// name either way.
struct Place {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  fs::path path;

  [[nodiscard]] bool same(const Place& other) const {
    return (exists && other.exists && device == other.device && inode == other.inode) || path == other.path;
  }
};

Place placeOf(const fs::path& given) {
  fs::path p = given;
  // By hand, so a dangling link still names the file an open would create.
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    if (!fs::is_symlink(p, ec)) break;
    const fs::path target = fs::read_symlink(p, ec);
    if (ec) break;
    p = target.is_absolute() ? target : p.parent_path() / target;
  }
  Place place;
  std::error_code ec;
  const fs::path parent = p.has_parent_path() ? p.parent_path() : fs::path(".");
  fs::path folder = fs::canonical(parent, ec);
  if (ec) folder = fs::absolute(parent, ec).lexically_normal();
  place.path = folder / p.filename();
  struct stat st {};
  if (::stat(p.c_str(), &st) == 0) {
    place.exists = true;
    place.device = st.st_dev;
    place.inode = st.st_ino;
  }
  return place;
}

}  // namespace

std::optional<std::string> saveFileReachedBy(const std::string& output, const std::string& savePath) {
  const Place out = placeOf(output);
  // The lock sits beside the path as given; SQLite's companions beside the file a link names.
  const fs::path resolved = placeOf(savePath).path;
  for (const fs::path& base : {fs::path(savePath), resolved}) {
    if (out.same(placeOf(base))) return base.string();
    for (const char* suffix : sf::SaveStore::kOwnFileSuffixes) {
      fs::path file = base;
      file += suffix;
      if (out.same(placeOf(file))) return file.string();
    }
  }
  return std::nullopt;
}

bool writable(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) return !S_ISDIR(st.st_mode) && ::access(path.c_str(), W_OK) == 0;
  if (errno != ENOENT) return false;
  const fs::path parent = fs::path(path).parent_path();
  const std::string folder = parent.empty() ? std::string(".") : parent.string();
  return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

}  // namespace app
