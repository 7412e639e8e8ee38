#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/storage/ContentRoot.h"
#include "game/penguin/PenguinData.h"

namespace engine {
class Log;
}

// Reads tuning sets from JSON content files: one object per file whose keys are the
// PenguinData field names ("centerOfMass" is an array of three numbers). A missing
// field keeps its default; an unknown field, a wrong type or a value out of range
// is reported to the log with the file and the field, and that field keeps its
// default (or is clamped into range). A file that is not valid JSON (cut short, say)
// keeps the fields before the fault; a missing or unreadable file, or one that
// holds no object, gives all defaults. Defaults are those of a new tuning set.
class PenguinDataLoader {
 public:
  // Tuning set parsed from `text`; `fileName` names the source in messages.
  static PenguinData Parse(std::string_view text, const std::string& fileName, engine::Log& log);
  // Tuning set read from `path`, relative to the content root.
  static PenguinData Load(const engine::ContentRoot& content, const std::filesystem::path& file, engine::Log& log);
  // Tuning set penguins/<name>.json under the content root; `name` may hold only letters, digits, '_' and '-'.
  static PenguinData LoadNamed(const engine::ContentRoot& content, std::string_view name, engine::Log& log);
  // Where LoadNamed looks for `name`, relative to the content root (no check of the name).
  static std::filesystem::path PathOf(std::string_view name);
};
