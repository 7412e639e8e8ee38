/*
 * Gives the asset code missing, damaged or oversized input and checks what a caller is left with:
 * a fallback, invalid or null result, plus an error text that names the cause. Fixture tests use
 * the headless GL set-up and a captured Log, while the TexturePng test decodes bytes in memory and
 * gets its error through a string. OnlyError expects exactly one logged error, so a test that
 * loads twice has to clear the log in between.
 */
#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "support/HeadlessGl.h"

namespace engine {
namespace {

class AssetErrorTest : public testsupport::HeadlessGlTest {
 protected:
  void SetUp() override {
    HeadlessGlTest::SetUp();
    log.SetCapture(true);
    log.SetEcho(false);
  }
  // EXPECT_EQ does not stop the test, so the empty case needs its own branch before front(). The
  // "" it returns then fails the caller's search as well.
  std::string OnlyError() {
    const auto errors = log.Messages(LogLevel::Error);
    EXPECT_EQ(errors.size(), 1u);
    return errors.empty() ? "" : errors.front();
  }
  Log log;
  std::filesystem::path dir = std::filesystem::temp_directory_path();
};

TEST_F(AssetErrorTest, MissingOrCorruptPngNamesFileAndFallsBack) {
  const std::filesystem::path corrupt = dir / "render_test_corrupt.png";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is loaded.
  std::ofstream(corrupt) << "not a png at all";
  for (const std::filesystem::path& path : {dir / "render_test_missing.png", corrupt}) {
    // Without this the second pass would see the first pass's error too, and OnlyError would count
    // two.
    log.ClearCaptured();
    auto texture = Texture2D::Load(path.string(), log);
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->IsFallback());
    // The fallback is opaque magenta, and it has a GL texture of its own, so it can be drawn like
    // a loaded one.
    EXPECT_EQ(texture->GetPixel(0, 0), vec4(1.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_NE(OnlyError().find(path.string()), std::string::npos);
    EXPECT_NE(texture->GetNativeTexture(), 0u);
  }
  std::filesystem::remove(corrupt);
}

// A 2 x 1 PNG made by the writer the screenshots use.
std::vector<std::uint8_t> SmallPng() {
  const std::uint8_t rgba[8] = {255, 0, 0, 255, 0, 0, 255, 255};
  std::vector<std::uint8_t> bytes;
  // Captures nothing, so it converts to the plain function pointer stb wants; the target vector
  // travels through context instead. Appending keeps the result right however many pieces arrive.
  const auto append = [](void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
  };
  stbi_write_png_to_func(append, &bytes, 2, 1, 4, rgba, 8);
  return bytes;
}

// Issue 14: only PNG files are textures, and the header's size is checked before
// anything is decoded (a 19-byte file used to decode as a 20617 x 18254 TGA).
TEST(TexturePng, DecodesPngOnlyAndRefusesHugeOrBrokenOnes) {
  const std::vector<std::uint8_t> good = SmallPng();
  std::string error;
  const auto texture = Texture2D::DecodePng(good, error);
  ASSERT_NE(texture, nullptr) << error;
  EXPECT_EQ(texture->GetWidth(), 2);
  EXPECT_EQ(texture->GetPixel(1, 0), vec4(0.0f, 0.0f, 1.0f, 1.0f));

  // IHDR's width and height are the big-endian words at bytes 16 and 20.
  const auto withSize = [&good](std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> bytes = good;
    // Writes the highest byte first: 8193 is 0x2001 and becomes 0, 0, 0x20, 0x01. The chunk's
    // checksum is left as it was, so a checksum test placed ahead of the size check would change
    // the expected message.
    for (int i = 0; i < 4; ++i) {
      bytes[16 + i] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
      bytes[20 + i] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
    }
    return bytes;
  };
  // The length word of the chunk after IHDR (which is 8 + 4 + 4 + 13 + 4 bytes in).
  const auto withChunkLength = [&good](std::uint32_t length) {
    std::vector<std::uint8_t> bytes = good;
    for (int i = 0; i < 4; ++i) bytes[33 + i] = static_cast<std::uint8_t>(length >> (24 - 8 * i));
    return bytes;
  };
  // An 18-byte TGA header of 20617 x 18254 texels, 24 bits, and one byte.
  const std::vector<std::uint8_t> tga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x89, 0x50, 0x4e, 0x47, 24, 0, 0};
  // Each oversized case keeps the other side at 1, so a limit on area alone would let 8193 x 1
  // through. The truncated case keeps the 33 bytes up to the end of IHDR and stops 7 bytes into
  // the next chunk's header.
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* detail;
  } cases[] = {
      {"TGA bytes", tga, "not a PNG"},
      {"empty", {}, "not a PNG"},
      {"wide", withSize(8193, 1), "8193 x 1 texels is larger than 8192 x 8192"},
      {"tall", withSize(1, 20000), "1 x 20000 texels is larger"},
      {"truncated", std::vector<std::uint8_t>(good.begin(), good.begin() + 40), "runs past the end"},
      // A chunk that claims more bytes than the file has (the decoder would allocate for them first).
      {"chunk too long", withChunkLength(0x49454e44), "runs past the end"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Text left from the case before would satisfy the non-empty check.
    error.clear();
    EXPECT_EQ(Texture2D::DecodePng(c.bytes, error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_NE(error.find(c.detail), std::string::npos) << error;
  }
}

TEST_F(AssetErrorTest, ScreenshotThatCannotBeWrittenIsAnError) {
  // On Linux this device can be opened but every write fails as if the disk were full; systems
  // without it skip the test.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  EXPECT_FALSE(Screenshot::SavePng("/dev/full", log));
  EXPECT_NE(OnlyError().find("\"/dev/full\" could not be written"), std::string::npos);
}

TEST_F(AssetErrorTest, ShaderCompileErrorNamesFileWithCompilerLog) {
  const std::filesystem::path file = dir / "render_test_bad.glsl";
  // Only the vertex stage is wrong. The fragment stage is valid, so it adds no second error for
  // OnlyError to trip over.
  std::ofstream(file) << "#ifdef VERTEX\nvoid main() { gl_Position = undefinedThing; }\n#endif\n"
                         "#ifdef FRAGMENT\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n#endif\n";
  auto shader = Shader::LoadFile(file.string(), log);
  EXPECT_FALSE(shader->IsValid());
  const std::string error = OnlyError();
  EXPECT_NE(error.find(file.string()), std::string::npos);
  EXPECT_NE(error.find("undefinedThing"), std::string::npos) << error;
  std::filesystem::remove(file);
}

TEST_F(AssetErrorTest, MissingShaderFileOrBadNameIsReported) {
  auto missing = Shader::Load(engine::ContentRoot(), "NoSuchShaderAnywhere", log);
  EXPECT_FALSE(missing->IsValid());
  EXPECT_NE(OnlyError().find("NoSuchShaderAnywhere.glsl"), std::string::npos);
  log.ClearCaptured();
  // A name that climbs out of the content folder must give an invalid shader and one error, whose
  // wording is left open here.
  auto escaping = Shader::Load(engine::ContentRoot(), "../secret", log);
  EXPECT_FALSE(escaping->IsValid());
  EXPECT_EQ(log.Messages(LogLevel::Error).size(), 1u);
}

TEST_F(AssetErrorTest, ContentShadersCompile) {
  // The list is kept by hand: a shader not named here is not compiled by this test.
  for (const char* name : {"Standard", "Snow", "Particle", "SoftParticle", "Paint", "Road", "Ring", "Sky", "Backdrop",
                           "Shadow", "Scenery"}) {
    auto shader = Shader::Load(engine::ContentRoot(), name, log);
    EXPECT_TRUE(shader->IsValid()) << name << ": " << shader->GetError();
  }
  EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
}

}  // namespace
}  // namespace engine
