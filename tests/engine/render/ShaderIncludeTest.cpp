/*
 * Checks how #include lines in shaders are expanded, from small files written to a temporary
 * folder, from an in-memory reader and from the content folder. Most tests load a whole Shader, so
 * an include has to survive both expansion and the GL compile; others call
 * ShaderPreprocessor::Expand directly to see its file list or its limits. Failures are followed
 * through the captured log and GetError, which must name the file and line at fault.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderPreprocessor.h"
#include "support/HeadlessGl.h"
#include "support/TempDirectory.h"

namespace engine {
namespace {

// A minimal working pair of stages around a placeholder line for the case under test.
std::string Program(const std::string& vertexBody, const std::string& fragmentBody) {
  // Each body lands inside its stage's #ifdef and ahead of main, so functions it includes are
  // declared before use and the other stage does not see them.
  return "#ifdef VERTEX\n" + vertexBody + "void main() { gl_Position = vec4(0.0); }\n#endif\n" +
         "#ifdef FRAGMENT\nout vec4 c;\n" + fragmentBody + "void main() { c = vec4(1.0); }\n#endif\n";
}

// Gives each test its own folder and log, so files and messages from one test cannot reach
// another.
class ShaderIncludeTest : public testsupport::HeadlessGlTest {
 protected:
  void SetUp() override {
    HeadlessGlTest::SetUp();
    // Errors() reads back what capture keeps.
    log.SetCapture(true);
    log.SetEcho(false);
  }
  // The temporary stream closes at the end of its statement, so the file is complete on disk
  // before the path is returned. Binary mode keeps each \n as written on every platform.
  std::string Write(const std::string& name, const std::string& text) {
    std::ofstream(folder / name, std::ios::binary) << text;
    return (folder / name).string();
  }
  std::vector<std::string> Errors() { return log.Messages(LogLevel::Error); }

  TempDirectory folder;
  Log log;
};

TEST_F(ShaderIncludeTest, IncludedFunctionsNestedIncludesAndPragmasReachTheProgram) {
  Write("Tint.glsl", "#pragma blend additive\nvec4 Tint() { return vec4(Half()); }\n");
  Write("Half.glsl", "float Half() { return 0.5; }\n");
  // Tint.glsl calls Half() without including it, so Half.glsl has to come first here: GLSL needs a
  // function declared before its use.
  Write("Frag.glsl", "#include \"Half.glsl\"\n#include \"Tint.glsl\"\n");
  // The include sits two levels above the functions it brings in, and is written with spaces round
  // the # and a trailing comment, both of which must be accepted.
  const std::string main = Write("Main.glsl",
                                 "#pragma blend alpha\n#pragma default _Tint 0.25\n"
                                 "#ifdef VERTEX\nvoid main() { gl_Position = vec4(0.0); }\n#endif\n"
                                 "#ifdef FRAGMENT\n  #  include \"Frag.glsl\"  // shared tint\n"
                                 "out vec4 c;\nvoid main() { c = Tint(); }\n#endif\n");
  auto shader = Shader::LoadFile(main, log);
  EXPECT_TRUE(shader->IsValid()) << shader->GetError();
  EXPECT_TRUE(Errors().empty());
  // The included pragma comes after the main file's, so it wins.
  EXPECT_EQ(shader->GetPassState(0).blend, BlendMode::Additive);
  EXPECT_NE(shader->GetDefaults().Find(Shader::PropertyToID("_Tint")), nullptr);
}

TEST_F(ShaderIncludeTest, SameFileTwiceAndCommentedIncludesAreNotCycles) {
  // The guard matters: the fragment stage pulls this text in twice, and a second definition of
  // Value() would not compile.
  Write("Decl.glsl", "#ifndef DECL\n#define DECL\nfloat Value() { return 1.0; }\n#endif\n");
  // Gone.glsl is never written, so the load would fail if the include inside the block comment
  // were followed.
  const std::string main = Write("Twice.glsl", Program("#include \"Decl.glsl\"\n",
                                                       "#include \"Decl.glsl\"\n#include \"Decl.glsl\"\n"
                                                       "/* old:\n#include \"Gone.glsl\"\n*/\n"));
  auto shader = Shader::LoadFile(main, log);
  EXPECT_TRUE(shader->IsValid()) << shader->GetError();
  // Without a compiler in the way, this shows that a file included twice is listed once, after the
  // main file.
  const ShaderPreprocessor::Result result =
      ShaderPreprocessor::Expand("#include \"Decl.glsl\"\n#include \"Decl.glsl\"\n", "Main.glsl", folder.Path());
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.files, (std::vector<std::string>{"Main.glsl", "Decl.glsl"}));
}

// Each bad include fails the shader with one error naming the file and line that
// hold the include, and the shader draws the fallback.
TEST_F(ShaderIncludeTest, BadMissingAndCyclicIncludesNameTheIncludingFileAndLine) {
  Write("Loop1.glsl", "float a;\n#include \"Loop2.glsl\"\n");
  Write("Loop2.glsl", "\n\n#include \"Loop1.glsl\"\n");
  Write("Self.glsl", "#include \"Self.glsl\"\n");
  Write("Broken.glsl", "float b;\n#include \"Nowhere.glsl\"\n");
  // Builds a chain in which each file includes the next. It runs on past the depth limit so that
  // the limit, and not a missing file, ends the expansion.
  for (int i = 0; i <= ShaderPreprocessor::kMaxIncludeDepth + 1; ++i)
    Write("Deep" + std::to_string(i) + ".glsl", "#include \"Deep" + std::to_string(i + 1) + ".glsl\"\n");
  std::filesystem::create_directory(folder / "sub");
  // A directory with a valid include name: it passes the name check and must then fail on reading.
  std::filesystem::create_directory(folder / "sub.glsl");
  // This file exists, so refusing "sub/Inner.glsl" can only come from the rule on names.
  Write("sub/Inner.glsl", "float c;\n");

  const struct {
    const char* include;
    const char* failingFile;
    int line;
    const char* detail;
  } cases[] = {
      {"#include <Common.glsl>", "Case.glsl", 3, "double quotes"},
      {"#include Common.glsl", "Case.glsl", 3, "double quotes"},
      {"#include \"Common.glsl", "Case.glsl", 3, "double quotes"},
      {"#include \"Common.glsl\" extra", "Case.glsl", 3, "double quotes"},
      {"#include \"../Common.glsl\"", "Case.glsl", 3, "not a plain file name"},
      {"#include \"sub/Inner.glsl\"", "Case.glsl", 3, "not a plain file name"},
      {"#include \"/etc/passwd\"", "Case.glsl", 3, "not a plain file name"},
      {"#include \"Common\"", "Case.glsl", 3, "not a plain file name"},
      {"#include \"Common.txt\"", "Case.glsl", 3, "not a plain file name"},
      {"#include \".glsl\"", "Case.glsl", 3, "not a plain file name"},
      {"#include \"Missing.glsl\"", "Case.glsl", 3, "Missing.glsl\" could not be read"},
      {"#include \"sub.glsl\"", "Case.glsl", 3, "could not be read"},
      {"#include \"Broken.glsl\"", "Broken.glsl", 2, "Nowhere.glsl\" could not be read"},
      {"#include \"Loop1.glsl\"", "Loop2.glsl", 3, "cycle (Loop1.glsl -> Loop2.glsl -> Loop1.glsl)"},
      {"#include \"Self.glsl\"", "Self.glsl", 1, "cycle (Self.glsl -> Self.glsl)"},
      {"#include \"Case.glsl\"", "Case.glsl", 3, "cycle (Case.glsl -> Case.glsl)"},
      {"#include \"Deep0.glsl\"", "Deep15.glsl", 1, "deeper than 16"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.include);
    // The log lives through the whole loop; without this the count of one error below would
    // include earlier cases.
    log.ClearCaptured();
    const std::string path = Write("Case.glsl", "#ifdef FRAGMENT\nfloat x;\n" + std::string(c.include) + "\n#endif\n");
    auto shader = Shader::LoadFile(path, log);
    EXPECT_FALSE(shader->IsValid());
    const std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    const std::string expected = "\"" + (folder / c.failingFile).string() + "\" line " + std::to_string(c.line) + ":";
    EXPECT_NE(errors[0].find(expected), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.detail), std::string::npos) << errors[0];
    EXPECT_NE(shader->GetError().find(c.detail), std::string::npos);
    // An invalid shader must also refuse to bind, not just report its error.
    EXPECT_FALSE(shader->Bind(0, {}));
  }
}

// Issue 14: includes that fan out without a cycle, or text that grows too large,
// stop the expansion quickly with an error naming the file and line.
TEST(ShaderIncludeLimits, FanOutAndHugeTextStopWithTheFileNamed) {
  std::map<std::string, std::string> files;
  // Fan0 to Fan14 each include the next file four times, which would reach the leaf 4^15 times,
  // over a billion. The chain is only 16 files deep and has no cycle, so neither of those checks
  // stops it; the count of includes must.
  for (int i = 0; i < 16; ++i) {
    const std::string include = "#include \"Fan" + std::to_string(i + 1) + ".glsl\"\n";
    files["Fan" + std::to_string(i) + ".glsl"] = i == 15 ? "float leaf;\n" : include + include + include + include;
  }
  // Half the limit plus a newline: one copy fits, and the second takes the text past the limit.
  files["Big.glsl"] = std::string(ShaderPreprocessor::kMaxExpandedBytes / 2, 'x') + "\n";
  // Stands in for the disk. The shown name differs from the lookup name, so the checks below prove
  // that errors use the shown one, and it is set before the lookup so that it is filled in even on
  // failure.
  const ShaderPreprocessor::IncludeReader read = [&files](const std::string& name, std::string& text,
                                                          std::string& shownName) {
    shownName = "shaders/" + name;
    const auto it = files.find(name);
    if (it == files.end()) return false;
    text = it->second;
    return true;
  };
  const struct {
    const char* source;
    // The fan-out case leaves the number and line open, since the limit may be hit in any of the
    // Fan files.
    const char* where;
    const char* detail;
  } cases[] = {
      {"#include \"Fan0.glsl\"\n", "\"shaders/Fan", "more than 256 includes"},
      {"float a;\n#include \"Big.glsl\"\n#include \"Big.glsl\"\n",
       "\"shaders/Big.glsl\" line 1:", "grows past 1048576 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    const ShaderPreprocessor::Result result = ShaderPreprocessor::Expand(c.source, "Main.glsl", read);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.text.empty());
    EXPECT_NE(result.error.find(c.where), std::string::npos) << result.error;
    EXPECT_NE(result.error.find(c.detail), std::string::npos) << result.error;
  }
}

TEST_F(ShaderIncludeTest, SourceTextIncludesContentShaders) {
  // The source has no file of its own: its includes are looked up in the content folder, and
  // "Inline.glsl" is just the name errors give it.
  auto lit = Shader::FromSource(engine::ContentRoot(), "Inline.glsl",
                                "#include \"Common.glsl\"\n#include \"Lighting.glsl\"\n" + Program("", ""), log);
  EXPECT_TRUE(lit->IsValid()) << lit->GetError();
  auto bad = Shader::FromSource(engine::ContentRoot(), "Inline.glsl", "\n#include \"NoSuchInclude.glsl\"\n", log);
  EXPECT_FALSE(bad->IsValid());
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("\"Inline.glsl\" line 2:"), std::string::npos) << Errors()[0];
}

// Compiler errors point at the real line of the file that holds the mistake,
// with the source numbers named, also when text before it was hidden from the
// failing stage.
TEST_F(ShaderIncludeTest, CompilerLogLinesPointIntoTheRightFile) {
  Write("Vertex.glsl", "// vertex helpers\n\nvec4 Place() { return vec4(0.0); }\n\n\n");
  Write("Faulty.glsl", "// helper\nfloat Faulty() {\n  return undefinedInInclude;\n}\n");
  const struct {
    const char* name;
    std::string source;
    const char* location;
    const char* missing;
  } cases[] = {
      {"InInclude.glsl", Program("", "#include \"Faulty.glsl\"\n"), "1:3(", "undefinedInInclude"},
      {"AfterVertexInclude.glsl",
       "#ifdef VERTEX\n#include \"Vertex.glsl\"\nvoid main() { gl_Position = Place(); }\n#endif\n"
       "#ifdef FRAGMENT\nout vec4 c;\nvoid main() { c = undefinedInMain; }\n#endif\n",
       "0:7(", "undefinedInMain"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.ClearCaptured();
    auto shader = Shader::LoadFile(Write(c.name, c.source), log);
    EXPECT_FALSE(shader->IsValid());
    const std::string& error = shader->GetError();
    EXPECT_NE(error.find(c.missing), std::string::npos) << error;
    EXPECT_NE(error.find(c.location), std::string::npos) << error;
    EXPECT_NE(error.find("source 0 is " + std::string(c.name)), std::string::npos) << error;
    EXPECT_EQ(Errors().size(), 1u);
  }
}

}  // namespace
}  // namespace engine
