#pragma once

#include <filesystem>
#include <string>

// Finds the game's content folder: the one given on the command line, else content/
// next to the executable (or ../share/penguin-race/content, as `cmake --install`
// lays it out), else the source tree's content/ for developers.
class ContentFolder {
 public:
  // The folder to use; empty with `error` set when none of them exists.
  static std::filesystem::path Find(const std::string& fromCommandLine, const std::filesystem::path& executableFolder,
                                    std::string& error);
};
