#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

class Log;

// Loads sound clips from WAV files. A missing, unreadable or broken file is named
// in one error message with what is wrong, and gives no clip.
class AudioClipLoader {
 public:
  // Largest file read, bytes; anything longer is refused as broken.
  static constexpr std::uintmax_t MaxFileBytes = 64u * 1024u * 1024u;

  // The clip in the file at `path`, named `name`; nullptr (and one error) when it cannot be used.
  static std::shared_ptr<const AudioClip> Load(const std::filesystem::path& path, const std::string& name, Log& log);
  // True for a content path a sound may have: relative, made of letters, digits,
  // '_', '-', '.' and '/', with no empty, "." or ".." part, so content cannot point
  // the loader at other files.
  static bool IsSafeContentPath(const std::string& path);
};

}  // namespace engine
