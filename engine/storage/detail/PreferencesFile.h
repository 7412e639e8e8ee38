#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace engine::detail {

// The file operations of the preferences store, on POSIX calls so that every failure
// has its reason. Callers hold the store's FileLock around them.
class PreferencesFile {
 public:
  // How reading the file went.
  enum class ReadResult { Read, Missing, Unreadable };

  // Reads the whole file; `problem` says why when it is Unreadable.
  static ReadResult Read(const std::filesystem::path& path, std::string& text, std::string& problem);
  // Replaces `path` with `text`: a temporary file of its own in the same folder,
  // written and flushed, `beforeReplace` (when set), a rename over the old file,
  // then the folder flushed so that the rename itself survives a power cut.
  // With the lock held, temporary files that killed writers left behind are removed
  // first. False with `problem` set when the file could not be written.
  static bool Replace(const std::filesystem::path& path, const std::string& text, bool locked,
                      const std::function<void()>& beforeReplace, std::string& problem);
  // Moves the file aside as PATH.corrupt, or PATH.corrupt-2, -3, ... when that name
  // is taken: an earlier backup is never overwritten. The new name, or empty with
  // `problem` set.
  static std::filesystem::path MoveAside(const std::filesystem::path& path, std::string& problem);
  // The lock file that guards `path`.
  static std::filesystem::path LockPath(const std::filesystem::path& path);
};

}  // namespace engine::detail
