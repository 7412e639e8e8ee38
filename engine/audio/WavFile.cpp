/*
 * Turns WAV bytes into 16-bit clips and clips back into WAV bytes. Parse walks the chunk list,
 * lets ReadFormat vet the format chunk, remembers where the first data chunk lies, and converts
 * samples through ToInt16 only after the walk. ToInt16 and the sample loop make no checks of their
 * own: they rely on ReadFormat having accepted the format and on sizes already cut to the buffer.
 * Encode writes one fixed header layout followed by the samples.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace engine {
namespace {

// Built byte by byte, low byte first, so the result depends neither on the host's byte order nor
// on p being aligned. The caller must have checked that four bytes are there.
std::uint32_t ReadU32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t ReadU16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// The pointer is taken by reference and left after the written bytes, so consecutive Put calls lay
// out fields in file order.
void PutU32(std::uint8_t*& p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) *p++ = static_cast<std::uint8_t>(v >> (8 * i));
}

void PutU16(std::uint8_t*& p, std::uint16_t v) {
  *p++ = static_cast<std::uint8_t>(v);
  *p++ = static_cast<std::uint8_t>(v >> 8);
}

void PutTag(std::uint8_t*& p, const char* tag) {
  std::memcpy(p, tag, 4);
  p += 4;
}

constexpr std::uint16_t FormatPcm = 1;
constexpr std::uint16_t FormatFloat = 3;
constexpr std::uint16_t FormatExtensible = 0xFFFE;

// Trustworthy only after ReadFormat returns true. blockAlign is the bytes of one frame, all
// channels together.
struct Format {
  std::uint16_t code = 0;
  int channels = 0;
  int sampleRate = 0;
  int bits = 0;
  int blockAlign = 0;
};

// One sample of the file as 16 bits.
std::int16_t ToInt16(const std::uint8_t* p, const Format& format) {
  if (format.code == FormatFloat) {
    float value = 0.0f;
    const std::uint32_t bits = ReadU32(p);
    std::memcpy(&value, &bits, sizeof(value));
    // NaN would pass through clamp unchanged and has no integer value, so it becomes silence, as
    // infinities do. In range, 0.5 scales to 16383.5 and rounds to 16384.
    if (!std::isfinite(value)) value = 0.0f;
    value = std::clamp(value, -1.0f, 1.0f);
    return static_cast<std::int16_t>(std::lround(value * 32767.0f));
  }
  switch (format.bits) {
    case 8:
      // 8-bit samples are unsigned around 128: 0 gives -32768, 128 gives 0 and 255 gives 32512.
      return static_cast<std::int16_t>((static_cast<int>(p[0]) - 128) * 256);
    case 16:
      return static_cast<std::int16_t>(ReadU16(p));
    case 24:
      // The lowest byte comes first and is dropped, keeping the upper 16 bits; 32-bit samples
      // below lose their lowest two bytes likewise.
      return static_cast<std::int16_t>(ReadU16(p + 1));
    default:
      return static_cast<std::int16_t>(ReadU16(p + 2));
  }
}

bool ReadFormat(const std::uint8_t* p, std::uint32_t size, Format& format, std::string& error) {
  if (size < 16) {
    error = "its format chunk is too short";
    return false;
  }
  format.code = ReadU16(p);
  format.channels = ReadU16(p + 2);
  // Capped before the cast so a huge rate cannot turn negative; the range check below then rejects
  // it.
  format.sampleRate = static_cast<int>(std::min<std::uint32_t>(ReadU32(p + 4), 0x7fffffff));
  format.blockAlign = ReadU16(p + 12);
  format.bits = ReadU16(p + 14);
  if (format.code == FormatExtensible) {
    // The real format code opens the sub-format GUID at offset 24.
    if (size < 26) {
      error = "its extensible format chunk is too short";
      return false;
    }
    format.code = ReadU16(p + 24);
  }
  const bool integer =
      format.code == FormatPcm && (format.bits == 8 || format.bits == 16 || format.bits == 24 || format.bits == 32);
  const bool floating = format.code == FormatFloat && format.bits == 32;
  if (!integer && !floating) {
    error = "its sample format (code " + std::to_string(format.code) + ", " + std::to_string(format.bits) +
            " bits) is not 8/16/24/32-bit PCM or 32-bit float";
    return false;
  }
  if (format.channels != 1 && format.channels != 2) {
    error = "it has " + std::to_string(format.channels) + " channels (1 or 2 are played)";
    return false;
  }
  if (format.sampleRate < WavFile::MinSampleRate || format.sampleRate > WavFile::MaxSampleRate) {
    error = "its rate of " + std::to_string(format.sampleRate) + " frames per second is out of range";
    return false;
  }
  // Parse counts frames by blockAlign but steps through samples by bits / 8, so a smaller
  // blockAlign would send it past the data. Stereo 16-bit must give 2 * 16 / 8 = 4. Passing also
  // means blockAlign is not zero when Parse divides by it.
  if (format.blockAlign != format.channels * format.bits / 8) {
    error = "its block size does not match its channels and bits";
    return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<AudioClip> WavFile::Parse(std::span<const std::uint8_t> bytes, std::string name, std::string& error) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    error = "it is not a RIFF/WAVE file";
    return nullptr;
  }
  Format format;
  bool hasFormat = false;
  const std::uint8_t* data = nullptr;
  std::size_t dataSize = 0;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::uint8_t* chunk = bytes.data() + at;
    const std::uint32_t declared = ReadU32(chunk + 4);
    const std::size_t available = bytes.size() - at - 8;
    // The size a chunk claims is cut to the bytes that remain, so ReadFormat and the sample loop
    // stay inside the buffer.
    const std::size_t size = std::min<std::size_t>(declared, available);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (!ReadFormat(chunk + 8, static_cast<std::uint32_t>(size), format, error)) return nullptr;
      // Chunk order does not matter, since samples are converted after the loop. A later format
      // chunk replaces an earlier one, while only the first data chunk counts.
      hasFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0 && !data) {
      // A data chunk cut short (a truncated file) keeps the whole frames it has.
      data = chunk + 8;
      dataSize = size;
    }
    if (declared > available) break;
    // Chunks start on even offsets, so an odd size is followed by a padding byte: a declared 5
    // moves on by 8 + 5 + 1 = 14.
    at += 8 + static_cast<std::size_t>(declared) + (declared & 1u);
  }
  if (!hasFormat) {
    error = "it has no format chunk";
    return nullptr;
  }
  if (!data) {
    error = "it has no data chunk";
    return nullptr;
  }
  // Division drops a trailing partial frame: 10 bytes at 4 per frame give 2 frames.
  const std::size_t frames = dataSize / static_cast<std::size_t>(format.blockAlign);
  if (frames == 0) {
    error = "it holds no samples";
    return nullptr;
  }
  const int bytesPerSample = format.bits / 8;
  std::vector<std::int16_t> samples(frames * static_cast<std::size_t>(format.channels));
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = ToInt16(data + i * bytesPerSample, format);
  return std::make_unique<AudioClip>(std::move(name), format.channels, format.sampleRate, std::move(samples));
}

std::vector<std::uint8_t> WavFile::Encode(const AudioClip& clip) {
  const auto dataBytes = static_cast<std::uint32_t>(clip.Samples().size() * 2);
  const auto channels = static_cast<std::uint16_t>(clip.Channels());
  const auto rate = static_cast<std::uint32_t>(clip.SampleRate());
  // The header takes 44 bytes: 12 for RIFF and WAVE, 8 + 16 for the format chunk, 8 for the data
  // chunk's tag and size.
  std::vector<std::uint8_t> out(44 + static_cast<std::size_t>(dataBytes));
  std::uint8_t* p = out.data();
  PutTag(p, "RIFF");
  // The RIFF size leaves out its own tag and size field, hence 44 - 8 = 36.
  PutU32(p, 36 + dataBytes);
  PutTag(p, "WAVE");
  PutTag(p, "fmt ");
  PutU32(p, 16);
  PutU16(p, FormatPcm);
  PutU16(p, channels);
  PutU32(p, rate);
  PutU32(p, rate * channels * 2);
  PutU16(p, static_cast<std::uint16_t>(channels * 2));
  PutU16(p, 16);
  PutTag(p, "data");
  PutU32(p, dataBytes);
  for (std::int16_t s : clip.Samples()) PutU16(p, static_cast<std::uint16_t>(s));
  return out;
}

}  // namespace engine
