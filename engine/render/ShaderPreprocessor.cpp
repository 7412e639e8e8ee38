/*
 * Replaces each include line with the text of the named file, recursively, and writes #line
 * directives so that compiler messages still point at the right file and line. Expand sets up a
 * Result and runs one Expansion over it, where ExpandFile copies lines and Include calls it again
 * for each nested file. All levels append to the same output and share the chain and the limits.
 * The first failure stops every level and leaves an error in place of the text.
 */
#include "engine/render/ShaderPreprocessor.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {
namespace {

// The carriage return is here so that a CRLF file's line ends count as blank after a closing
// quote. Newline is left out because lines are split on it first.
constexpr std::string_view kSpace = " \t\r\f\v";

std::string_view TrimStart(std::string_view text) {
  const std::size_t start = text.find_first_not_of(kSpace);
  return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

// The directive word of a preprocessor line ("include", "endif", ...), "" for other lines.
std::string_view DirectiveOf(std::string_view line, std::string_view& rest) {
  // For `  # include "A.glsl"` the result is "include" and `rest` is ` "A.glsl"`. `rest` stays
  // untouched when the line is no directive.
  line = TrimStart(line);
  if (line.empty() || line.front() != '#') return {};
  line = TrimStart(line.substr(1));
  std::size_t end = 0;
  while (end < line.size() && (std::isalnum(static_cast<unsigned char>(line[end])) || line[end] == '_')) ++end;
  rest = line.substr(end);
  return line.substr(0, end);
}

// Whether a block comment is still open after `line`, given whether one was open before it.
bool BlockCommentOpenAfter(std::string_view line, bool open) {
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    if (open) {
      if (line[i] == '*' && line[i + 1] == '/') {
        open = false;
        ++i;
      }
    } else if (line[i] == '/' && line[i + 1] == '/') {
      return false;
    } else if (line[i] == '/' && line[i + 1] == '*') {
      open = true;
      ++i;
    }
  }
  return open;
}

bool ReadFile(const std::filesystem::path& path, std::string& text) {
  std::error_code ec;
  // Refuses folders, which some platforms let a stream open. The error code form returns false for
  // a missing path instead of throwing.
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  if (in) buffer << in.rdbuf();
  if (!in) return false;
  text = buffer.str();
  return true;
}

// One expansion in progress: the output, the files numbered so far and the chain
// of includes being read (to find cycles).
class Expansion {
 public:
  Expansion(const ShaderPreprocessor::IncludeReader& read, ShaderPreprocessor::Result& result)
      : _read(read), _result(result) {}

  // `source` must stay alive during the call, because each line is a view into it. The chain entry
  // is popped only on success; after a failure the whole expansion is abandoned.
  bool ExpandFile(const std::string& source, const std::string& displayName, const std::string& fileName,
                  int fileNumber) {
    _chain.push_back(fileName);
    bool includedAny = false;
    bool inComment = false;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < source.size()) {
      std::size_t end = source.find('\n', start);
      if (end == std::string::npos) end = source.size();
      const std::string_view line(source.data() + start, end - start);
      start = end + 1;
      ++lineNumber;
      std::string_view rest;
      // Uses the comment state from before this line; the next statement updates it for the
      // following one. In the other order, an include followed by the start of a block comment
      // would be missed.
      const std::string_view directive = inComment ? std::string_view() : DirectiveOf(line, rest);
      inComment = BlockCommentOpenAfter(line, inComment);
      // Conditions are not evaluated, so an include inside an inactive #ifdef branch is read and
      // expanded too, and must exist.
      if (directive == "include") {
        if (!Include(rest, displayName, lineNumber)) return false;
        includedAny = true;
        RestoreLine(lineNumber + 1, fileNumber);
        continue;
      }
      _result.text.append(line);
      _result.text += '\n';
      // Measured on the shared output, so text from every nested file counts towards the one
      // limit.
      if (_result.text.size() > ShaderPreprocessor::kMaxExpandedBytes)
        return Fail(
            displayName, lineNumber,
            "the expanded shader grows past " + std::to_string(ShaderPreprocessor::kMaxExpandedBytes) + " bytes");
      // An include inside a branch the compiler skips takes its #line directives with it, which
      // would leave the numbering wrong after the branch. Writing the position again here puts it
      // right whichever branch was taken.
      if (includedAny && (directive == "endif" || directive == "else" || directive == "elif"))
        RestoreLine(lineNumber + 1, fileNumber);
    }
    _chain.pop_back();
    return true;
  }

 private:
  bool Fail(const std::string& displayName, int lineNumber, const std::string& problem) {
    _result.ok = false;
    _result.error = "\"" + displayName + "\" line " + std::to_string(lineNumber) + ": " + problem;
    return false;
  }

  void RestoreLine(int lineNumber, int fileNumber) {
    _result.text += "#line " + std::to_string(lineNumber) + " " + std::to_string(fileNumber) + "\n";
  }

  bool Include(std::string_view argument, const std::string& displayName, int lineNumber) {
    argument = TrimStart(argument);
    const std::size_t close =
        argument.empty() || argument.front() != '"' ? std::string_view::npos : argument.find('"', 1);
    const std::string_view after = close == std::string_view::npos ? "" : TrimStart(argument.substr(close + 1));
    // Only blanks or a // comment may follow the closing quote: `"A.glsl" // shared` passes,
    // `"A.glsl" x` does not.
    if (close == std::string_view::npos || !(after.empty() || after.substr(0, 2) == "//"))
      return Fail(displayName, lineNumber, "#include expects one file name in double quotes");
    const std::string name(argument.substr(1, close - 1));
    if (!ShaderPreprocessor::IsIncludeName(name))
      return Fail(displayName, lineNumber,
                  "#include \"" + name + "\" is not a plain file name (letters, digits, '_', '-', then .glsl)");
    // Only files still being read are compared, so including one file twice in a row is allowed
    // and inserts its text twice. If Main.glsl includes A.glsl and that includes Main.glsl, the
    // error shows "Main.glsl -> A.glsl -> Main.glsl".
    if (std::find(_chain.begin(), _chain.end(), name) != _chain.end()) {
      std::string cycle;
      for (auto it = std::find(_chain.begin(), _chain.end(), name); it != _chain.end(); ++it) cycle += *it + " -> ";
      return Fail(displayName, lineNumber, "#include \"" + name + "\" makes a cycle (" + cycle + name + ")");
    }
    // The chain also holds the top source. With a limit of 2, an include in the top source sees
    // size 1 and one inside that file size 2, both allowed; the next level sees 3 and fails.
    if (static_cast<int>(_chain.size()) > ShaderPreprocessor::kMaxIncludeDepth)
      return Fail(displayName, lineNumber,
                  "includes nest deeper than " + std::to_string(ShaderPreprocessor::kMaxIncludeDepth));
    // Counts repeats as well and never goes down, which bounds the total work where files include
    // others many times without nesting deeply.
    if (++_includes > ShaderPreprocessor::kMaxIncludes)
      return Fail(displayName, lineNumber,
                  "more than " + std::to_string(ShaderPreprocessor::kMaxIncludes) + " includes in one shader");
    std::string text;
    std::string shownName;
    if (!_read(name, text, shownName))
      return Fail(displayName, lineNumber, "included file \"" + shownName + "\" could not be read");

    std::vector<std::string>& files = _result.files;
    // Entry 0 is skipped because it holds the source's full name. A file seen before keeps its
    // number; a new one gets the next, such as 2 when the list holds the source and one include.
    // The number is taken before push_back, which may invalidate `known`.
    const auto known = std::find(files.begin() + 1, files.end(), name);
    const int number = static_cast<int>(known - files.begin());
    if (known == files.end()) files.push_back(name);
    _result.text += "#line 1 " + std::to_string(number) + "\n";
    return ExpandFile(text, shownName, name, number);
  }

  // Both references belong to the caller and must outlive this object.
  const ShaderPreprocessor::IncludeReader& _read;
  ShaderPreprocessor::Result& _result;
  std::vector<std::string> _chain;
  int _includes = 0;
};

}  // namespace

ShaderPreprocessor::Result ShaderPreprocessor::Expand(const std::string& source, const std::string& sourceName,
                                                      const std::filesystem::path& directory) {
  const IncludeReader read = [&directory](const std::string& name, std::string& text, std::string& shownName) {
    const std::filesystem::path path = directory / name;
    // Set before reading, so that a failed read can still name the full path.
    shownName = path.string();
    return ReadFile(path, text);
  };
  return Expand(source, sourceName, read);
}

ShaderPreprocessor::Result ShaderPreprocessor::Expand(const std::string& source, const std::string& sourceName,
                                                      const IncludeReader& read) {
  Result result;
  // Includes are plain file names, so the source joins the chain without its folder; otherwise a
  // file including itself would not match.
  const std::string fileName = std::filesystem::path(sourceName).filename().string();
  result.files.push_back(sourceName);
  result.text.reserve(source.size());
  Expansion expansion(read, result);
  // Half-expanded text is dropped, while the error and the list of files reached so far stay in
  // the result.
  if (!expansion.ExpandFile(source, sourceName, fileName, 0)) result.text.clear();
  return result;
}

bool ShaderPreprocessor::IsIncludeName(std::string_view name) {
  constexpr std::string_view kExtension = ".glsl";
  // The `<=` refuses a bare ".glsl". A further dot or a slash fails the loop below, so "../A.glsl"
  // cannot leave the shader's folder.
  if (name.size() <= kExtension.size() || name.substr(name.size() - kExtension.size()) != kExtension) return false;
  for (char c : name.substr(0, name.size() - kExtension.size()))
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
  return true;
}

}  // namespace engine
