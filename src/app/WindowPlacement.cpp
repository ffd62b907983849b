/*
 * Keeps one "window=x,y,width,height" line in a settings file that may hold other lines too.
 * Loading scans for the first line with that key and accepts it only when all four numbers parse
 * and fall in range. Saving rereads the file, drops the old line, appends the new one and swaps
 * the result in by rename, so a reader sees either the old file or the complete new one.
 */
#include "app/WindowPlacement.h"

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/common/SaveStore.h"

namespace app {

namespace {

constexpr const char* kKey = "window=";
constexpr int kMaxCoordinate = 100000;

// Takes one number off the front of `text` and leaves the rest for the caller. A leading minus is
// accepted, while a space, a plus sign or a number too large for int fails.
bool readInt(std::string_view& text, int& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  if (ec != std::errc()) return false;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return true;
}

}  // namespace

std::string WindowPlacement::fileFor(const std::string& savePath) {
  // An empty result means no settings file; otherwise "dir/game.db" gives "dir/settings.ini".
  if (savePath.empty() || savePath == sf::SaveStore::kInMemory) return {};
  return (std::filesystem::path(savePath).parent_path() / "settings.ini").string();
}

std::optional<WindowPlacement> WindowPlacement::load(const std::string& file) {
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    // The first line with the key decides: if it is malformed, later ones are not tried.
    if (!line.starts_with(kKey)) continue;
    std::string_view rest = std::string_view(line).substr(std::string_view(kKey).size());
    int v[4] = {};
    for (int i = 0; i < 4; ++i) {
      if (!readInt(rest, v[i])) return std::nullopt;
      if (i < 3 && (rest.empty() || rest.front() != ',')) return std::nullopt;
      if (i < 3) rest.remove_prefix(1);
    }
    // "window=10,20,800,600" passes, but anything after the fourth number, even a space, rejects
    // the line.
    const bool inRange = rest.empty() && v[0] > -kMaxCoordinate && v[0] < kMaxCoordinate && v[1] > -kMaxCoordinate &&
                         v[1] < kMaxCoordinate && v[2] >= 64 && v[2] < kMaxCoordinate && v[3] >= 64 &&
                         v[3] < kMaxCoordinate;
    if (!inRange) return std::nullopt;
    return WindowPlacement{{v[0], v[1]}, {v[2], v[3]}};
  }
  return std::nullopt;
}

bool WindowPlacement::save(const std::string& file) const {
  std::string kept;
  {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
      // Other lines keep their order. A missing file yields no lines, so the first save creates
      // it.
      if (!line.starts_with(kKey)) kept += line + "\n";
    }
  }
  // The temp file lies in the same folder, so the rename stays on one file system, and the process
  // id keeps two running copies from sharing it.
  const std::string temp = file + ".tmp-" + std::to_string(::getpid());
  {
    std::ofstream out(temp, std::ios::trunc);
    out << kept << kKey << position.x << ',' << position.y << ',' << size.x << ',' << size.y << "\n";
    // Flushing first brings a write error, such as a full disk, to light before the rename can
    // replace the good file.
    out.flush();
    if (!out) {
      std::remove(temp.c_str());
      return false;
    }
  }
  std::error_code error;
  std::filesystem::rename(temp, file, error);
  if (error) std::remove(temp.c_str());
  return !error;
}

}  // namespace app
