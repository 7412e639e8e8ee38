#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// The executable's options as one table: the engine's own (AppOptions::AddTo) and
// whatever the game adds, each with its value names, help line and handler. An
// argument that is not in the table is an error, so a typo never runs silently.
class CommandLine {
 public:
  // Reads an option's values (as many as it has value names); returns an error text
  // for the user, or "" when the values are good.
  using Handler = std::function<std::string(const std::vector<std::string>& values)>;

  // Adds `name` (e.g. "--level") taking one value per entry of `valueNames` (e.g. {"N"}).
  // An empty `help` keeps the option out of the usage text (aliases such as -h).
  void Add(const std::string& name, std::vector<std::string> valueNames, const std::string& help, Handler handler);
  // Adds a switch without values.
  void AddFlag(const std::string& name, const std::string& help, std::function<std::string()> handler);

  // Runs the handlers in argument order; false with `error` set at the first unknown
  // option, missing value or value a handler rejects.
  bool Parse(int argc, const char* const* argv, std::string& error) const;
  // One line per option, in the order they were added.
  std::string Usage(const std::string& program) const;

  // Reads a whole number in [minimum, maximum]; false for anything else.
  static bool ReadInt(const std::string& text, long long minimum, long long maximum, long long& value);

 private:
  struct Option {
    std::string name;
    std::vector<std::string> valueNames;
    std::string help;
    Handler handler;
  };
  const Option* Find(const std::string& name) const;

  std::vector<Option> _options;
};

}  // namespace engine
