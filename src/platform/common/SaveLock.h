#pragma once
#include <string>

namespace sf {

/// Keeps a second copy of the game off a save file: an advisory lock on `<save>.lock`, taken
/// when constructed and held for the object's life. The kernel drops it when the process ends,
/// however it ends, so a lock left by a dead copy never blocks.
class SaveLock {
 public:
  enum class State {
    Held,        ///< this process has the file to itself
    InUse,       ///< another process holds the lock
    Unavailable  ///< the lock file cannot be made (a read-only folder); see `reason`
  };

  /// Tries once, without waiting; creates the save's folder and the lock file if missing.
  explicit SaveLock(const std::string& savePath);
  ~SaveLock();
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;

  [[nodiscard]] State state() const { return state_; }
  [[nodiscard]] const std::string& lockPath() const { return lockPath_; }
  /// Why the lock could not be made (Unavailable); empty otherwise.
  [[nodiscard]] const std::string& reason() const { return reason_; }

 private:
  void release();

  std::string lockPath_;
  std::string reason_;
  State state_ = State::Unavailable;
  int fd_ = -1;
};

}  // namespace sf
