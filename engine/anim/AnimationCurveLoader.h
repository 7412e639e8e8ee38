#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/anim/AnimationCurve.h"
#include "engine/storage/ContentRoot.h"

namespace engine {

class Log;

// Reads AnimationCurves from JSON content files (format: content/curves/README.md).
// A bad or missing file gives exactly one error in the log naming the file and the
// field, and no curve.
class AnimationCurveLoader {
 public:
  // Loads and checks a curve file; a relative path is taken from the content root.
  static std::optional<AnimationCurve> Load(const ContentRoot& content, const std::filesystem::path& file, Log& log);
  // Parses curve text; `source` names it in messages.
  static std::optional<AnimationCurve> Parse(std::string_view text, const std::string& source, Log& log);
};

}  // namespace engine
