#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

// The fuzz run's own empty folder, in memory (/dev/shm) where there is one so that
// the many small writes and flushes stay cheap; removed when the run ends.
class FuzzTempFolder {
 public:
  FuzzTempFolder() {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    std::string pattern = (base / "penguin-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data())) _path = pattern;
  }
  ~FuzzTempFolder() {
    std::error_code ec;
    if (!_path.empty()) std::filesystem::remove_all(_path, ec);
  }
  FuzzTempFolder(const FuzzTempFolder&) = delete;
  FuzzTempFolder& operator=(const FuzzTempFolder&) = delete;

  const std::filesystem::path& Path() const { return _path; }

  // The one folder of this process.
  static const FuzzTempFolder& Get() {
    static const FuzzTempFolder folder;
    return folder;
  }

 private:
  std::filesystem::path _path;
};
