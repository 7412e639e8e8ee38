/*
 * Reads a whole sound file into memory and has WavFile turn the bytes into a clip, logging one
 * error and returning null at the first step that fails. The content path check is separate: it
 * judges only the text of a path and does not touch the disk.
 */
#include "engine/audio/AudioClipLoader.h"

#include <cstdint>
#include <fstream>
#include <system_error>
#include <vector>

#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<const AudioClip> AudioClipLoader::Load(const std::filesystem::path& path, const std::string& name,
                                                       Log& log) {
  // With an error code, file_size reports a missing file here instead of throwing.
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) {
    log.Error("Sound file " + path.string() + " could not be read: " + ec.message() + "; it stays silent");
    return nullptr;
  }
  // Tested before the buffer is allocated, so a huge file costs no memory. Exactly the limit still
  // passes.
  if (size > MaxFileBytes) {
    log.Error("Sound file " + path.string() + " is broken: it is larger than 64 MB; it stays silent");
    return nullptr;
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  std::ifstream in(path, std::ios::binary);
  if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    log.Error("Sound file " + path.string() + " could not be read; it stays silent");
    return nullptr;
  }
  std::string error;
  std::unique_ptr<AudioClip> clip = WavFile::Parse(bytes, name, error);
  if (!clip) {
    log.Error("Sound file " + path.string() + " is broken: " + error + "; it stays silent");
    return nullptr;
  }
  return clip;
}

bool AudioClipLoader::IsSafeContentPath(const std::string& path) {
  if (path.empty() || path.front() == '/') return false;
  std::size_t partStart = 0;
  // Runs one step past the end so that the last part is checked too: "sfx/" ends in an empty part
  // and is refused.
  for (std::size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/') {
      const std::string part = path.substr(partStart, i - partStart);
      if (part.empty() || part == "." || part == "..") return false;
      partStart = i + 1;
      continue;
    }
    const char c = path[i];
    const bool allowed =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
    if (!allowed) return false;
  }
  return true;
}

}  // namespace engine
