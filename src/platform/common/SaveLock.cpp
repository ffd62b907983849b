#include "platform/common/SaveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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
  // A planted link is not followed, and a FIFO does not hold the start.
  constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  fd_ = ::open(lockPath_.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
  if (fd_ < 0 && errno != ELOOP) {
    const int error = errno;
    // A lock file we may only read (a read-only folder): flock works on it all the same.
    fd_ = ::open(lockPath_.c_str(), O_RDONLY | kFlags);
    if (fd_ < 0) errno = error;
  }
  if (fd_ < 0) {
    reason_ = std::strerror(errno);
    return;
  }
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    release();
    reason_ = "not a regular file";
    return;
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
