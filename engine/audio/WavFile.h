#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// Reads and writes RIFF/WAVE sound files. Read: integer PCM of 8, 16, 24 or 32
// bits and 32-bit float, 1 or 2 channels, 1,000 to 192,000 frames per second; the
// samples become 16-bit. Write: 16-bit PCM.
class WavFile {
 public:
  // Highest and lowest frame rates a file may declare.
  static constexpr int MinSampleRate = 1000;
  static constexpr int MaxSampleRate = 192000;

  // The clip in `bytes` named `name`, or nullptr with `error` saying what is wrong
  // (never reads past the buffer, whatever the chunk sizes claim).
  static std::unique_ptr<AudioClip> Parse(std::span<const std::uint8_t> bytes, std::string name, std::string& error);
  // The clip as a 16-bit PCM file.
  static std::vector<std::uint8_t> Encode(const AudioClip& clip);
};

}  // namespace engine
