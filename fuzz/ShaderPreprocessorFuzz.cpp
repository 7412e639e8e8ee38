// Any bytes as a shader folder: the text before the first line "@@ Name.glsl" is
// the main shader, and each such line starts a file of that name. Includes of
// names the input does not hold come from the content shaders, so the shipped
// shaders are seeds as they are. The expansion never fails other than with an
// error naming a file and line, and stays within its size limit.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/render/ShaderPreprocessor.h"
#include "support/FuzzCheck.h"

namespace {

constexpr std::string_view kFileMarker = "@@ ";

// Splits the input into the main text and the named files after it.
std::string Split(const std::string& input, std::map<std::string, std::string>& files) {
  std::string main;
  std::string* current = &main;
  std::size_t start = 0;
  while (start < input.size()) {
    std::size_t end = input.find('\n', start);
    if (end == std::string::npos) end = input.size();
    const std::string_view line(input.data() + start, end - start);
    if (line.substr(0, kFileMarker.size()) == kFileMarker) {
      current = &files[std::string(line.substr(kFileMarker.size()))];
    } else {
      current->append(line);
      current->push_back('\n');
    }
    start = end + 1;
  }
  return main;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::map<std::string, std::string> files;
  const std::string main = Split(input, files);
  const std::filesystem::path content = std::filesystem::path(PENGUIN_CONTENT_DIR) / "shaders";
  const engine::ShaderPreprocessor::IncludeReader read = [&](const std::string& name, std::string& text,
                                                             std::string& shownName) {
    FuzzCheck(engine::ShaderPreprocessor::IsIncludeName(name), "only checked names are looked up");
    shownName = name;
    if (const auto it = files.find(name); it != files.end()) {
      text = it->second;
      return true;
    }
    std::ifstream in(content / name, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
  };
  const engine::ShaderPreprocessor::Result result = engine::ShaderPreprocessor::Expand(main, "Main.glsl", read);
  if (result.ok) {
    FuzzCheck(result.error.empty(), "a good expansion has no error");
    FuzzCheck(result.text.size() <= engine::ShaderPreprocessor::kMaxExpandedBytes, "the text keeps to its limit");
    FuzzCheck(!result.files.empty() && result.files[0] == "Main.glsl", "source 0 is the main file");
  } else {
    FuzzCheck(result.error.find("\" line ") != std::string::npos, "an error names the file and line");
    FuzzCheck(result.text.empty(), "a failed expansion gives no text");
  }
  return 0;
}
