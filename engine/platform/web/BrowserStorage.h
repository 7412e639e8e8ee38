#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Keeps one file across page loads. The browser build's files live in memory and
// are gone on reload, so the file's text is mirrored into the page's localStorage:
// put back into the file at start, stored again whenever it changed. localStorage
// is written at once, so a reload right after a save keeps it.
class BrowserStorage {
 public:
  explicit BrowserStorage(std::filesystem::path file);

  // Writes the stored text into the file (folders made as needed); nothing when
  // none is stored or storage is blocked. Run before the file is first read.
  void Restore();
  // Stores the file's text when it differs from what was stored last (once a frame;
  // the file is small and lives in memory).
  void Persist();

 private:
  std::filesystem::path _file;
  std::string _key;
  std::string _stored;
  bool _hasStored = false;
};

}  // namespace engine
