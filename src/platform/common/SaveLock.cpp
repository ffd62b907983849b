#include "platform/common/SaveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace sf {

SaveLock::SaveLock(const std::string& savePath) : lockPath_(savePath + ".lock") {
  const std::filesystem::path file(savePath);
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  fd_ = ::open(lockPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    const int error = errno;
    // A lock file we may only read (a read-only folder): flock works on it all the same.
    fd_ = ::open(lockPath_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
      reason_ = std::strerror(error);
      return;
    }
  }
  int rc = 0;
  while ((rc = ::flock(fd_, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (rc == 0) {
    state_ = State::Held;
    return;
  }
  const int error = errno;
  release();
  if (error == EWOULDBLOCK) {
    state_ = State::InUse;
  } else {
    reason_ = std::strerror(error);
  }
}

SaveLock::~SaveLock() { release(); }

// Closing the descriptor drops the lock; the file stays, empty, for the next run.
void SaveLock::release() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace sf
