#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/common/SaveBatch.h"

namespace sf {
class Log;
class SaveStore;
}  // namespace sf

namespace game {

/// Records gathered for one atomic store write, with the log lines that report on it. An
/// operation that writes records on its own opens one and commits it; called from inside a
/// larger operation it fills that operation's transaction instead, so the whole lot is stored
/// or none of it.
class SaveTransaction {
 public:
  /// Adds a record (int, float, bool, 3-vector or scene object as it is now).
  template <class T>
  void save(std::string_view key, const T& value) {
    batch_.save(key, value);
  }
  void save(std::string_view key, const char*) = delete;

  /// Logs `done` after a successful commit, `failed` in its place after a failed one.
  void logOnCommit(std::string done, std::string failed);
  /// Logs `line` after the commit whatever its outcome, in order with the other lines.
  void logAfterCommit(std::string line);

  /// Writes every record in one store transaction (none when `store` is null), then logs the
  /// lines in the order they were added. True when everything was stored.
  bool commit(sf::SaveStore* store, sf::Log& log);

  [[nodiscard]] const sf::SaveBatch& batch() const { return batch_; }

 private:
  struct Line {
    std::string done;
    std::string failed;
  };
  sf::SaveBatch batch_;
  std::vector<Line> lines_;
};

}  // namespace game
