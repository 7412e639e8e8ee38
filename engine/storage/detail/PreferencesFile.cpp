#include "engine/storage/detail/PreferencesFile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

namespace engine::detail {
namespace fs = std::filesystem;

namespace {

constexpr const char* kTempMarker = ".tmp-";

std::string Reason() {
  return std::strerror(errno);
}

bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    done += static_cast<std::size_t>(written);
  }
  return true;
}

// Flushes a folder's entries (a rename inside it) to disk. Some file systems cannot
// flush a folder; the rename has happened all the same.
void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Temporary files are only made while the lock is held, so any left when a
// holder starts belong to a writer that was killed.
void RemoveStaleTemporaries(const fs::path& path) {
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  const std::string prefix = path.filename().string() + kTempMarker;
  std::error_code ec;
  std::vector<fs::path> stale;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().filename().string().rfind(prefix, 0) == 0) stale.push_back(it->path());
  for (const fs::path& file : stale) fs::remove(file, ec);
}

}  // namespace

PreferencesFile::ReadResult PreferencesFile::Read(const fs::path& path, std::string& text, std::string& problem) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return ReadResult::Missing;
    problem = Reason();
    return ReadResult::Unreadable;
  }
  text.clear();
  char buffer[16384];
  while (true) {
    const ssize_t got = ::read(fd, buffer, sizeof(buffer));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      problem = Reason();
      ::close(fd);
      return ReadResult::Unreadable;
    }
    if (got == 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return ReadResult::Read;
}

bool PreferencesFile::Replace(const fs::path& path, const std::string& text, bool locked,
                              const std::function<void()>& beforeReplace, std::string& problem) {
  if (locked) RemoveStaleTemporaries(path);
  std::string temp = path.string() + kTempMarker + "XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    problem = Reason();
    return false;
  }
  bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
  if (!ok) problem = Reason();
  // The file keeps the permissions a plain new file would get, not mkstemp's 0600.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  if (::close(fd) != 0 && ok) {
    problem = Reason();
    ok = false;
  }
  if (ok) {
    if (beforeReplace) beforeReplace();
    ok = ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) problem = Reason();
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  SyncFolder(path.parent_path());
  return true;
}

fs::path PreferencesFile::MoveAside(const fs::path& path, std::string& problem) {
  for (int n = 1; n <= 1000; ++n) {
    fs::path aside = path;
    aside += n == 1 ? ".corrupt" : ".corrupt-" + std::to_string(n);
    // A hard link fails when the name is taken, so nothing is overwritten even by
    // a racing process; file systems without hard links fall back to a checked rename.
    if (::link(path.c_str(), aside.c_str()) == 0) {
      ::unlink(path.c_str());
      SyncFolder(path.parent_path());
      return aside;
    }
    if (errno == EEXIST) continue;
    std::error_code ec;
    if (fs::exists(aside, ec)) continue;
    if (::rename(path.c_str(), aside.c_str()) == 0) {
      SyncFolder(path.parent_path());
      return aside;
    }
    problem = Reason();
    return {};
  }
  problem = "every backup name up to .corrupt-1000 is taken";
  return {};
}

fs::path PreferencesFile::LockPath(const fs::path& path) {
  fs::path lock = path;
  lock += ".lock";
  return lock;
}

}  // namespace engine::detail
