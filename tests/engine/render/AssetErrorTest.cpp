#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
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
  std::ofstream(corrupt) << "not a png at all";
  for (const std::filesystem::path& path : {dir / "render_test_missing.png", corrupt}) {
    log.ClearCaptured();
    auto texture = Texture2D::Load(path.string(), log);
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->IsFallback());
    EXPECT_EQ(texture->GetPixel(0, 0), vec4(1.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_NE(OnlyError().find(path.string()), std::string::npos);
    EXPECT_NE(texture->GetNativeTexture(), 0u);
  }
  std::filesystem::remove(corrupt);
}

TEST_F(AssetErrorTest, ShaderCompileErrorNamesFileWithCompilerLog) {
  const std::filesystem::path file = dir / "render_test_bad.glsl";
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
  auto escaping = Shader::Load(engine::ContentRoot(), "../secret", log);
  EXPECT_FALSE(escaping->IsValid());
  EXPECT_EQ(log.Messages(LogLevel::Error).size(), 1u);
}

TEST_F(AssetErrorTest, ContentShadersCompile) {
  for (const char* name : {"Standard", "Snow", "Particle", "Paint", "Road", "Ring"}) {
    auto shader = Shader::Load(engine::ContentRoot(), name, log);
    EXPECT_TRUE(shader->IsValid()) << name << ": " << shader->GetError();
  }
  EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
}

}  // namespace
}  // namespace engine
