#pragma once

#include <filesystem>
#include <system_error>

namespace engine {

// The folder authored files are read from. The app chooses it (its command line, a
// folder next to the executable, or the source tree); loaders take paths relative
// to it. The default, "content", is taken in the working directory, which is the
// source tree when tests run. The root is kept absolute, so a path found under it
// (a directory listing, say) resolves to itself.
class ContentRoot {
 public:
  ContentRoot() : ContentRoot("content") {}
  explicit ContentRoot(const std::filesystem::path& root) {
    std::error_code error;
    _root = std::filesystem::absolute(root, error);
    if (error) _root = root;
  }

  const std::filesystem::path& GetRoot() const { return _root; }
  // `file` under the root; an absolute path is kept as given (tools and tests).
  std::filesystem::path Resolve(const std::filesystem::path& file) const {
    return file.is_absolute() ? file : _root / file;
  }

 private:
  std::filesystem::path _root;
};

}  // namespace engine
