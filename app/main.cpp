#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/DemoScene.h"
#include "engine/platform/App.h"
#include "engine/platform/AppOptions.h"
#include "engine/render/CpuGraphicsDevice.h"
#include "game/flow/LevelDataProvider.h"
#include "game/scene/BalanceRun.h"
#include "game/scene/RaceRecorder.h"
#include "game/scene/RaceRecording.h"
#include "game/scene/RaceReplayer.h"
#include "game/scene/RaceScene.h"
#include "game/scene/TemplatesDemoScene.h"
#include "game/scene/TestRoadScene.h"

namespace {

bool ParseCount(const std::string& text, int low, int& out) {
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || value < low || value > 1000000) return false;
  out = static_cast<int>(value);
  return true;
}

// Seeded races on every level for both scripted players; the table, the CSV and the gate.
int RunBalance(int seeds, const std::string& csvPath, bool gate) {
  // The races run on the CPU graphics device, so the penguins paint and read back ice as in a game.
  engine::CpuGraphicsDevice device;
  const engine::CpuGraphicsDevice::CurrentScope current(device);
  const std::vector<BalanceRun::Row> rows = BalanceRun::Run(PENGUIN_CONTENT_DIR, seeds);
  std::printf("%s", BalanceRun::Table(rows).c_str());
  if (!csvPath.empty()) {
    std::FILE* file = std::fopen(csvPath.c_str(), "wb");
    const std::string csv = BalanceRun::Csv(rows);
    if (!file || std::fwrite(csv.data(), 1, csv.size(), file) != csv.size() || std::fclose(file) != 0) {
      std::fprintf(stderr, "error: cannot write %s\n", csvPath.c_str());
      return 1;
    }
  }
  if (!gate) return 0;
  const std::vector<std::string> failures = BalanceRun::GateFailures(rows, BalanceRun::Band());
  for (const std::string& failure : failures) std::fprintf(stderr, "balance gate: %s\n", failure.c_str());
  if (failures.empty()) std::printf("balance gate: every level inside its band\n");
  return failures.empty() ? 0 : 1;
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
      "  --balance N                N seeded races per level for both scripted players, no drawing; prints the table\n"
      "  --csv PATH                 with --balance: also write the table as CSV\n"
      "  --gate                     with --balance: exit 1 when a level leaves its band\n"
      "  --record PATH              write the race's input to a replay file as it goes\n"
      "  --replay PATH              play a replay file back headless; prints the same result lines\n"
      "  --test-road                one penguin on the test road\n"
      "  --demo                     the static demo scene\n"
      "  --templates-demo           the template components' demo scene\n";
  if (options.help) {
    std::printf("Penguin Race: a one-finger penguin racing game.\n%s%s", engine::AppOptions::Usage(argv[0]).c_str(),
                gameUsage);
    return 0;
  }
  enum class Mode { Race, TestRoad, Demo, TemplatesDemo } mode = Mode::Race;
  int fixedLevel = -1;
  int races = 0;
  int balanceSeeds = 0;
  std::string csvPath;
  std::string recordPath;
  std::string replayPath;
  bool gate = false;
  bool modeGiven = false;
  for (std::size_t i = 0; i < options.extra.size(); ++i) {
    const std::string& argument = options.extra[i];
    const bool hasValue = i + 1 < options.extra.size();
    if (argument == "--test-road" || argument == "--demo" || argument == "--templates-demo") {
      if (modeGiven) error = "choose one of --test-road, --demo and --templates-demo";
      mode = argument == "--demo" ? Mode::Demo : argument == "--test-road" ? Mode::TestRoad : Mode::TemplatesDemo;
      modeGiven = true;
    } else if (argument == "--level") {
      if (!hasValue || !ParseCount(options.extra[++i], 1, fixedLevel)) error = "--level needs a level number from 1";
      --fixedLevel;
    } else if (argument == "--balance") {
      if (!hasValue || !ParseCount(options.extra[++i], 1, balanceSeeds)) error = "--balance needs a count from 1";
    } else if (argument == "--csv") {
      if (!hasValue)
        error = "--csv needs a file";
      else
        csvPath = options.extra[++i];
    } else if (argument == "--record" || argument == "--replay") {
      if (!hasValue)
        error = argument + " needs a file";
      else
        (argument == "--record" ? recordPath : replayPath) = options.extra[++i];
    } else if (argument == "--gate") {
      gate = true;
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
  if ((gate || !csvPath.empty()) && balanceSeeds == 0) {
    std::fprintf(stderr, "error: --csv and --gate go with --balance\n");
    return 2;
  }
  if (balanceSeeds > 0) return RunBalance(balanceSeeds, csvPath, gate);
  if (!recordPath.empty() && !replayPath.empty()) {
    std::fprintf(stderr, "error: choose one of --record and --replay\n");
    return 2;
  }
  auto recording = std::make_shared<RaceRecording>();
  if (!replayPath.empty()) {
    if (!RaceRecording::Load(replayPath, *recording, error)) {
      std::fprintf(stderr, "error: %s\n", error.c_str());
      return 2;
    }
    // A replay steps headless at the fixed 1/60 s; the seed and frames are the recording's.
    options.headless = true;
    options.seed = recording->header.seed;
    options.frames = recording->frames;
    fixedLevel = recording->header.fixedLevel ? recording->header.levelIndex : -1;
    races = 0;
  }
  // A simulation has no window either: the automatic player plays it.
  const bool headless = options.headless || options.simulate || !engine::App::HasDisplay();
  std::printf("Penguin Race: a one-finger penguin racing game (%s)\n", options.simulate ? "simulation"
                                                                       : headless       ? "headless"
                                                                                        : "window");
  // Headless races need more than the default frame budget: a generous cap per race.
  if (races > 0 && options.frames <= 0) options.frames = races * 60 * 150;

  auto finishedRaces = std::make_shared<int>(0);
  auto replayer = std::make_shared<std::shared_ptr<RaceReplayer>>();
  auto replayError = std::make_shared<std::string>();
  const long long seed = options.seed;
  engine::App::SceneBuilder build = [=](engine::Scene& scene) {
    const bool replaying = !replayPath.empty();
    if (replaying && !recording->header.fixedLevel)
      scene.GetPreferences().SetInt("CurrentLevel", recording->header.levelIndex);
    RaceScene::Options raceOptions;
    raceOptions.contentRoot = PENGUIN_CONTENT_DIR;
    raceOptions.fixedLevelIndex = fixedLevel;
    raceOptions.automaticPlayer = replaying ? recording->header.automaticPlayer : headless;
    raceOptions.races = races;
    raceOptions.finishedRaces = finishedRaces;
    const RaceScene::Built built = RaceScene::Build(scene, raceOptions);
    const int levelCount = built.levelDataProvider->GetLevels().Count();
    if (replaying && levelCount != recording->header.levelCount) {
      *replayError = "the replay was recorded with " + std::to_string(recording->header.levelCount) +
                     " levels, this build has " + std::to_string(levelCount);
      scene.Quit();
    } else if (replaying) {
      *replayer = RaceReplayer::Attach(scene, built.penguins, *recording);
    } else if (!recordPath.empty()) {
      RaceRecording::Header header;
      header.seed = seed;
      header.fixedLevel = fixedLevel >= 0;
      header.levelIndex = fixedLevel >= 0 ? fixedLevel : scene.GetPreferences().GetInt("CurrentLevel", 0);
      header.levelCount = levelCount;
      header.automaticPlayer = raceOptions.automaticPlayer;
      if (!RaceRecorder::Attach(scene, built.penguins, header, recordPath, *replayError)) scene.Quit();
    }
  };
  if (mode == Mode::TestRoad)
    build = [headless](engine::Scene& scene) {
      TestRoadScene::Options testRoadOptions;
      testRoadOptions.scriptedPointer = headless;
      TestRoadScene::Build(scene, testRoadOptions);
    };
  if (mode == Mode::Demo) build = BuildDemoScene;
  if (mode == Mode::TemplatesDemo)
    build = [headless](engine::Scene& scene) { TemplatesDemoScene::Build(scene, {headless}); };
  const int code = engine::App::Run(options, build, "Penguin Race");
  if (replayError->empty() && *replayer) *replayError = (*replayer)->Error();
  if (!replayError->empty()) {
    std::fprintf(stderr, "error: %s\n", replayError->c_str());
    return 2;
  }
  if (code == 0 && mode == Mode::Race && races > 0 && *finishedRaces < races) {
    std::fprintf(stderr, "error: %d of %d races finished within %d frames\n", *finishedRaces, races, options.frames);
    return 1;
  }
  return code;
}
