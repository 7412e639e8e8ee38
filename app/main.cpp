#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/DemoScene.h"
#include "engine/platform/App.h"
#include "engine/platform/AppOptions.h"
#include "game/scene/RaceScene.h"
#include "game/scene/TestRoadScene.h"

namespace {

bool ParseCount(const std::string& text, int low, int& out) {
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || value < low || value > 1000000) return false;
  out = static_cast<int>(value);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  engine::AppOptions options;
  std::string error;
  if (!engine::AppOptions::Parse(argc, argv, options, error)) {
    std::fprintf(stderr, "error: %s\n%s", error.c_str(), engine::AppOptions::Usage(argv[0]).c_str());
    return 2;
  }
  const char* gameUsage =
      "  --level N                  play level N (1-based) every time\n"
      "  --races K                  headless: play K races, then quit\n"
      "  --test-road                one penguin on the test road\n"
      "  --demo                     the static demo scene\n";
  if (options.help) {
    std::printf("Penguin Race: a one-finger penguin racing game.\n%s%s", engine::AppOptions::Usage(argv[0]).c_str(),
                gameUsage);
    return 0;
  }
  enum class Mode { Race, TestRoad, Demo } mode = Mode::Race;
  int fixedLevel = -1;
  int races = 0;
  bool modeGiven = false;
  for (std::size_t i = 0; i < options.extra.size(); ++i) {
    const std::string& argument = options.extra[i];
    const bool hasValue = i + 1 < options.extra.size();
    if (argument == "--test-road" || argument == "--demo") {
      if (modeGiven) error = "choose one of --test-road and --demo";
      mode = argument == "--demo" ? Mode::Demo : Mode::TestRoad;
      modeGiven = true;
    } else if (argument == "--level") {
      if (!hasValue || !ParseCount(options.extra[++i], 1, fixedLevel)) error = "--level needs a level number from 1";
      --fixedLevel;
    } else if (argument == "--races") {
      if (!hasValue || !ParseCount(options.extra[++i], 1, races)) error = "--races needs a count from 1";
    } else {
      error = "unknown option " + argument;
    }
    if (!error.empty()) {
      std::fprintf(stderr, "error: %s\n%s%s", error.c_str(), engine::AppOptions::Usage(argv[0]).c_str(), gameUsage);
      return 2;
    }
  }
  const bool headless = options.headless || !engine::App::HasDisplay();
  std::printf("Penguin Race: a one-finger penguin racing game (%s)\n", headless ? "headless" : "window");
  // Headless races need more than the default frame budget: a generous cap per race.
  if (races > 0 && options.frames <= 0) options.frames = races * 60 * 150;

  auto finishedRaces = std::make_shared<int>(0);
  engine::App::SceneBuilder build = [headless, fixedLevel, races, finishedRaces](engine::Scene& scene) {
    RaceScene::Options raceOptions;
    raceOptions.contentRoot = PENGUIN_CONTENT_DIR;
    raceOptions.fixedLevelIndex = fixedLevel;
    raceOptions.automaticPlayer = headless;
    raceOptions.races = races;
    raceOptions.finishedRaces = finishedRaces;
    RaceScene::Build(scene, raceOptions);
  };
  if (mode == Mode::TestRoad)
    build = [headless](engine::Scene& scene) {
      TestRoadScene::Options testRoadOptions;
      testRoadOptions.scriptedPointer = headless;
      TestRoadScene::Build(scene, testRoadOptions);
    };
  if (mode == Mode::Demo) build = BuildDemoScene;
  const int code = engine::App::Run(options, build, "Penguin Race");
  if (code == 0 && mode == Mode::Race && races > 0 && *finishedRaces < races) {
    std::fprintf(stderr, "error: %d of %d races finished within %d frames\n", *finishedRaces, races, options.frames);
    return 1;
  }
  return code;
}
