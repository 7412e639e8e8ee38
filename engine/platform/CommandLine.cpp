/*
 * Keeps a table of options and walks argv through it: each name is looked up, its values are cut
 * out and its handler runs at once. The first failure stops the walk, so handlers of earlier
 * arguments have already taken effect.
 */
#include "engine/platform/CommandLine.h"

#include <cerrno>
#include <cstdlib>
#include <utility>

namespace engine {

void CommandLine::Add(const std::string& name, std::vector<std::string> valueNames, const std::string& help,
                      Handler handler) {
  _options.push_back({name, std::move(valueNames), help, std::move(handler)});
}

void CommandLine::AddFlag(const std::string& name, const std::string& help, std::function<std::string()> handler) {
  Add(name, {}, help, [handler = std::move(handler)](const std::vector<std::string>&) { return handler(); });
}

const CommandLine::Option* CommandLine::Find(const std::string& name) const {
  // The last addition wins, so a game may take over an option's meaning on purpose.
  for (auto it = _options.rbegin(); it != _options.rend(); ++it)
    if (it->name == name) return &*it;
  return nullptr;
}

bool CommandLine::Parse(int argc, const char* const* argv, std::string& error) const {
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    const Option* option = Find(name);
    if (!option) {
      error = "unknown option \"" + name + "\"";
      return false;
    }
    const int count = static_cast<int>(option->valueNames.size());
    // For "--size 540", argc is 3, i is 1 and count is 2; 1 + 2 reaches argc, so a value is
    // missing.
    if (i + count >= argc) {
      error = name + " needs " + (count == 1 ? "a value" : std::to_string(count) + " values");
      return false;
    }
    // Values are taken as they stand, even when one looks like an option name.
    std::vector<std::string> values(argv + i + 1, argv + i + 1 + count);
    i += count;
    error = option->handler(values);
    if (!error.empty()) return false;
  }
  return true;
}

std::string CommandLine::Usage(const std::string& program) const {
  std::string text = "Usage: " + program + " [options]\n";
  for (const Option& option : _options) {
    if (option.help.empty()) continue;
    std::string left = "  " + option.name;
    for (const std::string& value : option.valueNames) left += " " + value;
    // Help starts at column 29; a longer left part still gets one space.
    left.resize(left.size() < 29 ? 29 : left.size() + 1, ' ');
    text += left + option.help + "\n";
  }
  return text;
}

bool CommandLine::ReadInt(const std::string& text, long long minimum, long long maximum, long long& value) {
  // strtoll would skip leading blanks and accept a plus sign; this check refuses both.
  const bool digitFirst = !text.empty() && ((text[0] >= '0' && text[0] <= '9') || text[0] == '-');
  if (!digitFirst) return false;
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it on success.
  errno = 0;
  const long long parsed = std::strtoll(text.c_str(), &end, 10);
  // A character left over, as in "12x" or a lone "-", makes the text invalid; `value` is then
  // untouched.
  if (*end || errno == ERANGE || parsed < minimum || parsed > maximum) return false;
  value = parsed;
  return true;
}

}  // namespace engine
