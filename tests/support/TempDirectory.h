#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

// A fresh, empty folder under the system's temporary folder, removed with
// everything in it when the object goes away.
class TempDirectory {
 public:
  TempDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "penguin-test-XXXXXX").string();
    if (mkdtemp(pattern.data())) _path = pattern;
  }
  ~TempDirectory() {
    std::error_code ec;
    if (!_path.empty()) std::filesystem::remove_all(_path, ec);
  }
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  // The folder; empty when it could not be made.
  const std::filesystem::path& Path() const { return _path; }
  // A path inside the folder.
  std::filesystem::path operator/(const std::string& name) const { return _path / name; }

 private:
  std::filesystem::path _path;
};
