/*
 * Tries candidate folders in order of preference and returns the first that exists.
 */
#include "app/ContentFolder.h"

#include <system_error>
#include <vector>

namespace {

// The error_code overload reports a failed lookup as false instead of throwing.
bool IsFolder(const std::filesystem::path& path) {
  std::error_code ignored;
  return !path.empty() && std::filesystem::is_directory(path, ignored);
}

}  // namespace

std::filesystem::path ContentFolder::Find(const std::string& fromCommandLine,
                                          const std::filesystem::path& executableFolder, std::string& error) {
  // An explicit folder is final: a wrong one is an error, not a reason to try the others.
  if (!fromCommandLine.empty()) {
    if (IsFolder(fromCommandLine)) return std::filesystem::absolute(fromCommandLine);
    error = "--content: \"" + fromCommandLine + "\" is not a folder";
    return {};
  }
  std::vector<std::filesystem::path> candidates;
  if (!executableFolder.empty()) {
    candidates.push_back(executableFolder / "content");
    candidates.push_back(executableFolder / ".." / "share" / "penguin-race" / "content");
  }
  candidates.emplace_back(PENGUIN_SOURCE_CONTENT_DIR);
  // Normalizing folds the "..": /opt/bin/../share/penguin-race/content becomes
  // /opt/share/penguin-race/content.
  for (const std::filesystem::path& candidate : candidates)
    if (IsFolder(candidate)) return candidate.lexically_normal();
  error = "no content folder next to the executable nor in the source tree; give one with --content DIR";
  return {};
}
