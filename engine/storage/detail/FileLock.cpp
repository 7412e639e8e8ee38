/*
 * Opens the lock file and waits until the exclusive lock is granted; failure throws nothing and
 * leaves _fd at -1.
 */
#include "engine/storage/detail/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace engine::detail {

FileLock::FileLock(const std::filesystem::path& lockPath) {
  _fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (_fd < 0) return;
  int result = 0;
  // A signal can interrupt the wait, so EINTR means trying again.
  do {
    result = ::flock(_fd, LOCK_EX);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    ::close(_fd);
    _fd = -1;
  }
}

FileLock::~FileLock() {
  if (_fd >= 0) ::close(_fd);  // closing releases the lock
}

}  // namespace engine::detail
