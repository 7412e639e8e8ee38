#pragma once

#include <filesystem>

namespace engine::detail {

// An advisory lock (flock) on a lock file beside a data file, held while this object
// lives, so that processes sharing the data file take turns reading and replacing
// it. The lock file itself stays (removing it would let two holders meet).
class FileLock {
 public:
  // Locks `lockPath` exclusively, creating it if needed; IsHeld() says whether that worked.
  explicit FileLock(const std::filesystem::path& lockPath);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  bool IsHeld() const { return _fd >= 0; }

 private:
  int _fd = -1;
};

}  // namespace engine::detail
