#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/AnimatorController.h"
#include "engine/storage/ContentRoot.h"

namespace engine {

class Log;

// Reads animator controllers from JSON content files (format:
// content/animators/README.md). A bad or missing file gives exactly one error in
// the log naming the file and the field, and no controller.
class AnimatorControllerLoader {
 public:
  // A relative path is taken from the content folder; absolute paths as they are.
  static std::filesystem::path Resolve(const ContentRoot& content, const std::filesystem::path& file);
  // Loads and checks a controller file; nullptr (and one logged error) on failure.
  static std::shared_ptr<const AnimatorController> Load(const ContentRoot& content, const std::filesystem::path& file,
                                                        Log& log);
  // Parses controller text; `source` names it in messages.
  static std::shared_ptr<const AnimatorController> Parse(std::string_view text, const std::string& source, Log& log);
};

}  // namespace engine
