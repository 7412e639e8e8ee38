#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Replaces the `#include "Name.glsl"` lines of a GLSL shader file with the text of
// the named files, so shaders can share declarations and functions. A name is a
// plain file name (letters, digits, '_', '-', ending ".glsl") looked up in the
// folder of the shader file; included text may include again, up to
// kMaxIncludeDepth deep, and may hold `#ifdef VERTEX` / `#ifdef FRAGMENT` blocks
// and `#pragma` lines like the main file. Includes are read before the GLSL
// preprocessor runs, so an include inside an `#ifdef` is read in both stages (an
// include in a block comment is skipped).
//
// Compiler logs keep pointing at real lines: each included text starts with
// `#line 1 K`, K being the file's source number (the main file is 0, each further
// file takes the next number the first time it is included), and the including
// file's numbering is restored after each include and after each later
// `#else` / `#elif` / `#endif`, so text hidden from one stage cannot shift it.
class ShaderPreprocessor {
 public:
  // Deepest chain of nested includes accepted below the main file.
  static constexpr int kMaxIncludeDepth = 16;
  // Most include lines followed in one expansion, counting every repeat: without a
  // limit, files that each include the next several times grow exponentially.
  static constexpr int kMaxIncludes = 256;
  // Largest expanded text accepted, bytes (content shaders expand to a few KB).
  static constexpr std::size_t kMaxExpandedBytes = 1u << 20;

  // The outcome of one expansion.
  struct Result {
    // False when an include was bad, missing or cyclic; `error` then says which.
    bool ok = true;
    // The expanded shader text.
    std::string text;
    // "<including file> line N: ..." for the first failed include.
    std::string error;
    // The file behind each source number: [0] is the main file's name.
    std::vector<std::string> files;
  };

  // Gives the text of the include file called `name` (already checked with
  // IsIncludeName) and the name to show for it in messages; false when there is none.
  using IncludeReader = std::function<bool(const std::string& name, std::string& text, std::string& shownName)>;

  // Expands the includes of `source`, the text of the file called `sourceName`,
  // reading included files from `directory`.
  static Result Expand(const std::string& source, const std::string& sourceName,
                       const std::filesystem::path& directory);
  // The same, with included files from `read`.
  static Result Expand(const std::string& source, const std::string& sourceName, const IncludeReader& read);

  // True for a name an include may give: letters, digits, '_' and '-' followed by ".glsl".
  static bool IsIncludeName(std::string_view name);
};

}  // namespace engine
