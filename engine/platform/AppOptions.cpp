/*
 * Fills the command line table with the engine's options, giving each a handler that writes
 * straight into the AppOptions it came from. Handlers hold `this` or a reference to one of its
 * fields, so that object must stay in place for as long as the table may be parsed. A handler
 * reports a bad value by returning a text, which ends the parse; options handled before it keep
 * their effect.
 */
#include "engine/platform/AppOptions.h"

#include <vector>

#include "engine/platform/CommandLine.h"

namespace engine {
namespace {

// A handler that reads one whole number of at least `minimum` into `target`.
template <class T>
CommandLine::Handler WholeNumber(const std::string& name, long long minimum, T& target) {
  // `name` and `minimum` are copied because the handler outlives this call; `target` stays a
  // reference so the result lands in the options object.
  return [name, minimum, &target](const std::vector<std::string>& values) -> std::string {
    long long value = 0;
    // The upper bound of 1000000000 fits a 32-bit int, so the cast below cannot overflow for the
    // int fields.
    if (!CommandLine::ReadInt(values[0], minimum, 1000000000LL, value))
      return name + " needs a whole number of at least " + std::to_string(minimum) + ", not \"" + values[0] + "\"";
    target = static_cast<T>(value);
    return "";
  };
}

}  // namespace

void AppOptions::AddTo(CommandLine& commandLine) {
  commandLine.AddFlag("--headless", "run off-screen (also when there is no display)", [this] {
    headless = true;
    return std::string();
  });
  commandLine.AddFlag("--simulate", "no window and no GPU: simulate only, as fast as possible", [this] {
    simulate = true;
    return std::string();
  });
  commandLine.Add("--frames", {"N"}, "run N frames (headless default 600)", WholeNumber("--frames", 1, frames));
  commandLine.Add("--screenshot", {"PATH"}, "save the last frame as a PNG",
                  [this](const std::vector<std::string>& values) {
                    screenshot = values[0];
                    return std::string();
                  });
  commandLine.Add("--screenshot-every", {"N", "DIR"}, "save every Nth frame into DIR",
                  [this](const std::vector<std::string>& values) {
                    // Reuses the number handler on the first value only. "0 shots" is refused, and
                    // the folder is stored only once N is good.
                    const std::string error = WholeNumber("--screenshot-every", 1, screenshotEvery)(values);
                    if (error.empty()) screenshotDir = values[1];
                    return error;
                  });
  commandLine.Add("--size", {"W", "H"}, "window or off-screen size in pixels (default 540 960)",
                  [this](const std::vector<std::string>& values) {
                    long long w = 0;
                    long long h = 0;
                    // Both numbers are read before either is stored, so "540 9" fails without
                    // changing the width.
                    if (!CommandLine::ReadInt(values[0], 16, 8192, w) || !CommandLine::ReadInt(values[1], 16, 8192, h))
                      return std::string("--size needs a width and a height of 16 to 8192 pixels");
                    width = static_cast<int>(w);
                    height = static_cast<int>(h);
                    return std::string();
                  });
  commandLine.Add("--preferences", {"PATH"}, "preferences file (default: the user's config folder)",
                  [this](const std::vector<std::string>& values) {
                    preferencesPath = values[0];
                    return std::string();
                  });
  // The minimum of 0 keeps -1, which means no seed was given, out of the user's reach.
  commandLine.Add("--seed", {"N"}, "seed of the shared random generator", WholeNumber("--seed", 0, seed));
  const auto askHelp = [this] {
    help = true;
    return std::string();
  };
  commandLine.AddFlag("--help", "show this text", askHelp);
  commandLine.AddFlag("-h", "", askHelp);
}

bool AppOptions::Parse(int argc, const char* const* argv, AppOptions& options, std::string& error) {
  CommandLine commandLine;
  options.AddTo(commandLine);
  return commandLine.Parse(argc, argv, error);
}

}  // namespace engine
