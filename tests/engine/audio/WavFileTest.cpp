/*
 * Checks the reading and writing of WAVE files and the loader built on it. Most inputs are put
 * together byte by byte in memory, so a single header field can be made wrong while the rest stays
 * valid. Parse gives either a clip or null with a reason in the error text, and the tests look at
 * both. The loader tests add real files and the log, while the content path check looks at the
 * text of a path alone.
 */
#include "engine/audio/WavFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClipLoader.h"
#include "engine/core/Log.h"
#include "support/TempDirectory.h"

namespace {

using engine::AudioClip;
using engine::WavFile;
using Bytes = std::vector<std::uint8_t>;

// Writes the lowest byte first, the order RIFF files use: 0x1234 in two bytes becomes 34 12.
void Put(Bytes& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Takes exactly four characters and no terminator, so a shorter name needs its padding, as in "fmt
// " with a space.
void PutTag(Bytes& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// A WAVE file with one format chunk and one data chunk, as written by hand.
Bytes MakeWav(int code, int channels, int rate, int bits, const Bytes& data, int blockAlign = -1) {
  // A negative value asks for the matching block size: 2 channels of 16 bits give 4 bytes. The
  // division drops fractions, 12 bits giving 1 and 4 bits 0, so those cases pass a size of their
  // own.
  if (blockAlign < 0) blockAlign = channels * bits / 8;
  Bytes out;
  PutTag(out, "RIFF");
  // The RIFF size counts what follows it: 4 bytes for WAVE, 8 + 16 for the format chunk and 8 for
  // the data chunk's header make 36, plus the samples.
  Put(out, static_cast<std::uint32_t>(36 + data.size()), 4);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put(out, 16, 4);
  // Code 1 is integer PCM and 3 is floating point; the broken cases use 2 for a compressed format.
  Put(out, static_cast<std::uint32_t>(code), 2);
  Put(out, static_cast<std::uint32_t>(channels), 2);
  Put(out, static_cast<std::uint32_t>(rate), 4);
  Put(out, static_cast<std::uint32_t>(rate * blockAlign), 4);
  Put(out, static_cast<std::uint32_t>(blockAlign), 2);
  Put(out, static_cast<std::uint32_t>(bits), 2);
  PutTag(out, "data");
  Put(out, static_cast<std::uint32_t>(data.size()), 4);
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

std::vector<std::int16_t> SamplesOf(const Bytes& file) {
  std::string error;
  auto clip = WavFile::Parse(file, "test", error);
  EXPECT_NE(clip, nullptr) << error;
  // A failed parse is recorded above and yields an empty list, so the caller's comparison fails
  // too and no null is dereferenced.
  return clip ? clip->Samples() : std::vector<std::int16_t>{};
}

TEST(WavFileTest, WrittenFilesReadBackTheSame) {
  // Six samples in two channels make three frames; both ends of the 16-bit range are among them.
  const AudioClip clip("tone", 2, 22050, {0, 1, -1, 32767, -32768, 1234});
  std::string error;
  auto read = WavFile::Parse(WavFile::Encode(clip), "tone", error);
  ASSERT_NE(read, nullptr) << error;
  EXPECT_EQ(read->Channels(), 2);
  EXPECT_EQ(read->SampleRate(), 22050);
  EXPECT_EQ(read->FrameCount(), 3);
  EXPECT_EQ(read->Samples(), clip.Samples());
}

TEST(WavFileTest, EverySupportedSampleFormatBecomes16Bits) {
  // 8-bit samples are unsigned with 128 as silence: (255 - 128) * 256 = 32512, and 0 becomes
  // -32768.
  EXPECT_EQ(SamplesOf(MakeWav(1, 1, 8000, 8, {0, 128, 255})), (std::vector<std::int16_t>{-32768, 0, 32512}));
  // Wider integers keep their upper 16 bits: the bytes 00 34 12 are 0x123400 and become 0x1234,
  // and three ff bytes are -1 with its sign kept.
  EXPECT_EQ(SamplesOf(MakeWav(1, 1, 8000, 24, {0x00, 0x34, 0x12, 0xff, 0xff, 0xff})),
            (std::vector<std::int16_t>{0x1234, -1}));
  EXPECT_EQ(SamplesOf(MakeWav(1, 1, 8000, 32, {0, 0, 0x34, 0x12})), (std::vector<std::int16_t>{0x1234}));
  Bytes floats;
  for (float value : {0.5f, -1.0f, 4.0f}) {
    std::uint32_t bits;
    // Copying the bytes gets at the float's bit pattern without reading it through a pointer of
    // another type.
    std::memcpy(&bits, &value, 4);
    Put(floats, bits, 4);
  }
  // Floats scale by 32767: 0.5 gives 16383.5 and rounds to 16384, -1 gives -32767, and 4.0 is
  // clamped.
  EXPECT_EQ(SamplesOf(MakeWav(3, 1, 8000, 32, floats)), (std::vector<std::int16_t>{16384, -32767, 32767}));
}

TEST(WavFileTest, ATruncatedDataChunkKeepsItsWholeFrames) {
  Bytes file = MakeWav(1, 2, 8000, 16, {1, 0, 2, 0, 3, 0, 4, 0});
  // Five of the eight data bytes remain while the header still claims eight. A stereo 16-bit frame
  // takes four, so one frame survives and the odd byte is dropped.
  file.resize(file.size() - 3);
  EXPECT_EQ(SamplesOf(file), (std::vector<std::int16_t>{1, 2}));
}

// The message is a fragment that the error text must contain, not the whole text.
struct BrokenCase {
  const char* what;
  Bytes file;
  const char* message;
};

class BrokenWavTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenWavTest, IsRefusedWithTheReason) {
  std::string error;
  EXPECT_EQ(WavFile::Parse(GetParam().file, "broken", error), nullptr);
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

Bytes ChunkClaimingMoreThanTheFile() {
  Bytes file = MakeWav(1, 1, 8000, 16, {1, 0});
  // RIFF, its size, WAVE and the chunk's tag fill bytes 0 to 15. The two writes make the size
  // 65535 in a file of 46 bytes.
  file[16] = 0xff;  // the format chunk's size
  file[17] = 0xff;
  return file;
}

INSTANTIATE_TEST_SUITE_P(
    WavFile, BrokenWavTest,
    ::testing::Values(BrokenCase{"empty", {}, "not a RIFF/WAVE"},
                      BrokenCase{"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'},
                                 "not a RIFF/WAVE"},
                      BrokenCase{"no format", Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}, "no format"},
                      BrokenCase{"three channels", MakeWav(1, 3, 8000, 16, {0, 0, 0, 0, 0, 0}), "3 channels"},
                      BrokenCase{"12 bits", MakeWav(1, 1, 8000, 12, {0, 0}, 2), "sample format"},
                      BrokenCase{"compressed", MakeWav(2, 1, 8000, 4, {0, 0}, 1), "sample format"},
                      BrokenCase{"zero rate", MakeWav(1, 1, 0, 16, {0, 0}), "out of range"},
                      BrokenCase{"block size", MakeWav(1, 1, 8000, 16, {0, 0}, 3), "block size"},
                      BrokenCase{"no samples", MakeWav(1, 1, 8000, 16, {}), "no samples"},
                      BrokenCase{"oversized chunk", ChunkClaimingMoreThanTheFile(), "no data"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) {
      // GoogleTest allows no spaces in the names of parameterized tests, so "three channels"
      // becomes three_channels.
      std::string name = info.param.what;
      for (char& c : name)
        if (c == ' ') c = '_';
      return name;
    });

TEST(AudioClipLoaderTest, AMissingOrBrokenFileIsNamedInOneError) {
  TempDirectory folder;
  engine::Log log;
  log.SetEcho(false);
  log.SetCapture(true);
  EXPECT_EQ(engine::AudioClipLoader::Load(folder / "missing.wav", "missing", log), nullptr);
  {
    std::ofstream out(folder / "broken.wav", std::ios::binary);
    // The first twelve bytes pass as a RIFF/WAVE header; the four left are too few for a chunk's
    // tag and size, so no format chunk is found. The block around the stream closes it before the
    // file is loaded.
    out << "RIFF0000WAVEjunk";
  }
  EXPECT_EQ(engine::AudioClipLoader::Load(folder / "broken.wav", "broken", log), nullptr);
  const std::vector<std::string> errors = log.Messages(engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("missing.wav"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("broken.wav"), std::string::npos) << errors[1];
  EXPECT_NE(errors[1].find("no format"), std::string::npos) << errors[1];
}

TEST(AudioClipLoaderTest, OnlyPlainPathsInsideTheContentFolderAreSafe) {
  for (const char* good : {"sounds/hop.wav", "a.wav", "sounds/sub-dir/x_1.wav"})
    EXPECT_TRUE(engine::AudioClipLoader::IsSafeContentPath(good)) << good;
  // The refused paths cover an empty text, an absolute path, parent steps at the start and in the
  // middle, an empty or single-dot part, a trailing slash, a drive letter with a backslash, and a
  // space.
  for (const char* bad : {"", "/etc/passwd", "../secret.wav", "sounds/../../x.wav", "sounds//x.wav", "./x.wav",
                          "sounds/x.wav/", "c:\\x.wav", "x y.wav"})
    EXPECT_FALSE(engine::AudioClipLoader::IsSafeContentPath(bad)) << bad;
}

}  // namespace
