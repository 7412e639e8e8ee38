/*
 * Turns the command line into one run of the program and its exit code. Handlers fill local
 * variables during parsing; the report and the balance run then return early, while the other
 * modes come down to a scene builder, options and a frame-time source for App::Run. The race goes
 * through a shared RaceSession, used by the builder during the run and questioned afterwards. The
 * code is 1 for a failed report, gate, CSV write or race count, 2 for bad input or a file error, 3
 * for a differing replay; otherwise App::Run's result is passed on.
 */
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/AnalyticsSetup.h"
#include "app/ContentFolder.h"
#include "app/DemoScene.h"
#include "app/RaceStatusProbe.h"
#include "engine/debugui/DebugUi.h"
#include "engine/platform/App.h"
#include "engine/platform/AppOptions.h"
#include "engine/platform/BrowserPage.h"
#include "engine/platform/CommandLine.h"
#include "engine/render/CpuGraphicsDevice.h"
#include "engine/scene/Scene.h"
#include "game/devtools/DeveloperPanel.h"
#include "game/flow/LevelDataProvider.h"
#include "game/scene/BalanceRun.h"
#include "game/scene/RaceRecording.h"
#include "game/scene/RaceScene.h"
#include "game/scene/RaceSession.h"
#include "game/scene/TemplatesDemoScene.h"
#include "game/scene/TestRoadScene.h"

namespace {

// A scene switch: names the scene to play; two different switches are an error.
engine::CommandLine::Handler SceneSwitch(const std::string& name, std::string& chosen) {
  // An empty string means accepted, other text is the error. Repeating a switch is fine: "--demo
  // --demo" passes, "--demo --test-road" does not. `chosen` is held by reference and must outlive
  // the parsing.
  return [name, &chosen](const std::vector<std::string>&) -> std::string {
    if (!chosen.empty() && chosen != name) return "choose one of " + chosen + " and " + name;
    chosen = name;
    return "";
  };
}

// A handler that reads a count of at least `low` into `out`.
engine::CommandLine::Handler Count(const std::string& error, long long low, int& out) {
  // The message is copied into the handler, but `out` is a reference to the caller's variable,
  // which stays untouched when the value is refused.
  return [error, low, &out](const std::vector<std::string>& values) -> std::string {
    long long value = 0;
    // The upper limit of 1,000,000 also keeps the cast to int below in range.
    if (!engine::CommandLine::ReadInt(values[0], low, 1000000, value)) return error;
    out = static_cast<int>(value);
    return "";
  };
}

// A handler that keeps its one value in `out`.
engine::CommandLine::Handler Text(std::string& out) {
  return [&out](const std::vector<std::string>& values) {
    out = values[0];
    return std::string();
  };
}

// Seeded races on every level for both scripted players; the table, the CSV and the gate.
int RunBalance(const std::string& contentRoot, int seeds, const std::string& csvPath, bool gate) {
  // The races run on the CPU graphics device, so the penguins paint and read back ice as in a game.
  engine::CpuGraphicsDevice device;
  // The device has to be current before the races start, and the scope, declared after it, ends
  // before the device is destroyed.
  const engine::CpuGraphicsDevice::CurrentScope current(device);
  const std::vector<BalanceRun::Row> rows = BalanceRun::Run(contentRoot, seeds);
  std::printf("%s", BalanceRun::Table(rows).c_str());
  if (!csvPath.empty()) {
    std::FILE* file = std::fopen(csvPath.c_str(), "wb");
    const std::string csv = BalanceRun::Csv(rows);
    // Closing is part of the test because buffered data may fail to reach the disk only at that
    // point.
    if (!file || std::fwrite(csv.data(), 1, csv.size(), file) != csv.size() || std::fclose(file) != 0) {
      std::fprintf(stderr, "error: cannot write %s\n", csvPath.c_str());
      return 1;
    }
  }
  // Without the gate the result is 0 whatever the table shows.
  if (!gate) return 0;
  const std::vector<std::string> failures = BalanceRun::GateFailures(rows, BalanceRun::Band());
  for (const std::string& failure : failures) std::fprintf(stderr, "balance gate: %s\n", failure.c_str());
  if (failures.empty()) std::printf("balance gate: every level inside its band\n");
  return failures.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // The engine's options, then the game's: anything else on the command line is an error.
  engine::AppOptions options;
  // The handlers added below hold references to locals of main, so their values are known only
  // once Parse has run.
  engine::CommandLine commandLine;
  options.AddTo(commandLine);
  std::string content;
  commandLine.Add("--content", {"DIR"}, "content folder (default: next to the executable, else the source tree)",
                  Text(content));
  // Zero stands for "not given" here and in the two counts below, since their handlers accept
  // nothing under 1.
  int level = 0;
  int races = 0;
  int balanceSeeds = 0;
  std::string csvPath;
  std::string recordPath;
  std::string replayPath;
  bool gate = false;
  commandLine.Add("--level", {"N"}, "play level N (1-based) every time",
                  Count("--level needs a level number from 1", 1, level));
  commandLine.Add("--races", {"K"}, "headless: play K races, then quit",
                  Count("--races needs a count from 1", 1, races));
  commandLine.Add("--balance", {"N"},
                  "N seeded races per level for both scripted players, no drawing; prints the table",
                  Count("--balance needs a count from 1", 1, balanceSeeds));
  commandLine.Add("--csv", {"PATH"}, "with --balance: also write the table as CSV", Text(csvPath));
  commandLine.AddFlag("--gate", "with --balance: exit 1 when a level leaves its band", [&gate] {
    gate = true;
    return std::string();
  });
  commandLine.Add("--record", {"PATH"}, "write the race's input to a replay file as it goes", Text(recordPath));
  commandLine.Add("--replay", {"PATH"},
                  "play a replay file back (in a window at its pace, headless or --simulate as fast as it goes); "
                  "prints the same result lines; exit 3 when the race differs from the recording",
                  Text(replayPath));
  bool printHash = false;
  commandLine.AddFlag("--print-hash", "print the race's state hash each simulated second", [&printHash] {
    printHash = true;
    return std::string();
  });
  // The race is the default; the switches below choose another scene.
  std::string sceneSwitch;
  commandLine.Add("--test-road", {}, "one penguin on the test road", SceneSwitch("--test-road", sceneSwitch));
  commandLine.Add("--demo", {}, "the static demo scene", SceneSwitch("--demo", sceneSwitch));
  commandLine.Add("--templates-demo", {}, "the template components' demo scene",
                  SceneSwitch("--templates-demo", sceneSwitch));
  bool panel = false;
  commandLine.AddFlag("--panel", "open the developer panel at start (F1 opens and closes it)", [&panel] {
    panel = true;
    return std::string();
  });
  std::string analyticsPath;
  commandLine.Add(
      "--analytics", {"PATH"},
      "analytics database (default: the user's data folder; headless runs and replays store none without it)",
      Text(analyticsPath));
  bool report = false;
  commandLine.AddFlag("--analytics-report",
                      "print the analytics database's starts, completions, failures, win rate and median race "
                      "time per level, then exit",
                      [&report] {
                        report = true;
                        return std::string();
                      });

  std::string error;
  if (!commandLine.Parse(argc, argv, error)) {
    std::fprintf(stderr, "error: %s\n%s", error.c_str(), commandLine.Usage(argv[0]).c_str());
    return 2;
  }
  if (options.help) {
    std::printf("Penguin Race: a one-finger penguin racing game.\n%s", commandLine.Usage(argv[0]).c_str());
    return 0;
  }
  // The report reads only the database: it needs no content folder.
  if (report) return AnalyticsSetup::PrintReport(analyticsPath);
  // `error` still holds an empty string here, as a failed parse has already returned; Find fills
  // it when no folder is found.
  options.contentRoot = ContentFolder::Find(content, engine::App::ExecutableFolder(), error).string();
  if (options.contentRoot.empty()) {
    std::fprintf(stderr, "error: %s\n", error.c_str());
    return 2;
  }
  enum class Mode { Race, TestRoad, Demo, TemplatesDemo } mode = Mode::Race;
  if (sceneSwitch == "--test-road") mode = Mode::TestRoad;
  if (sceneSwitch == "--demo") mode = Mode::Demo;
  if (sceneSwitch == "--templates-demo") mode = Mode::TemplatesDemo;
  // From 1-based to an index: --level 3 gives 2, and no --level gives -1.
  int fixedLevel = level - 1;
  if ((gate || !csvPath.empty()) && balanceSeeds == 0) {
    std::fprintf(stderr, "error: --csv and --gate go with --balance\n");
    return 2;
  }
  // The balance run ends the process here, before any session or App::Run.
  if (balanceSeeds > 0) return RunBalance(options.contentRoot, balanceSeeds, csvPath, gate);
  if (!recordPath.empty() && !replayPath.empty()) {
    std::fprintf(stderr, "error: choose one of --record and --replay\n");
    return 2;
  }
  // Shared because the session's options keep a reference to it during a replay.
  auto recording = std::make_shared<RaceRecording>();
  if (!replayPath.empty()) {
    if (!RaceRecording::Load(replayPath, *recording, error)) {
      std::fprintf(stderr, "error: %s\n", error.c_str());
      return 2;
    }
    // The seed and frames are the recording's; the frame times too (below).
    options.seed = recording->header.seed;
    options.frames = recording->frames;
    // A recording without a screen size leaves the width and height from the command line or the
    // defaults.
    if (recording->header.screenWidth > 0) {
      options.width = recording->header.screenWidth;
      options.height = recording->header.screenHeight;
    }
    // The recording alone sets the length of a replay, so --races must not take part in the frame
    // budget or in the count check after the run.
    races = 0;
  }
  // A simulation has no window either: the automatic player plays it.
  const bool headless = options.headless || options.simulate || !engine::App::HasDisplay();
  std::printf("Penguin Race: a one-finger penguin racing game (%s)\n", options.simulate ? "simulation"
                                                                       : headless       ? "headless"
                                                                                        : "window");
  // Headless races need more than the default frame budget: a generous cap per race.
  if (races > 0 && options.frames <= 0) options.frames = races * 60 * 150;

  // Shared with the race through its options, so the count can be read here once App::Run has
  // returned.
  auto finishedRaces = std::make_shared<int>(0);
  RaceSession::Options sessionOptions;
  sessionOptions.race.contentRoot = options.contentRoot;
  sessionOptions.race.fixedLevelIndex = fixedLevel;
  sessionOptions.race.automaticPlayer = headless;
  sessionOptions.race.races = races;
  sessionOptions.race.finishedRaces = finishedRaces;
  sessionOptions.seed = options.seed;
  sessionOptions.recordPath = recordPath;
  if (!replayPath.empty()) sessionOptions.replay = recording;
  sessionOptions.printHashes = printHash;
  // The builder and the frame-time source each hold a copy of this pointer, and main reads the
  // session's outcome through its own.
  auto session = std::make_shared<RaceSession>(sessionOptions);
  engine::App::SceneBuilder build = [session](engine::Scene& scene) {
    session->Build(scene);
    const RaceScene::Built& built = session->GetBuilt();
    // The page is told about the first character in the list, and the probe is attached after
    // Build because its references come from there.
    if (engine::BrowserPage::IsBrowser() && !built.characters.empty())
      RaceStatusProbe::Attach(scene, built.gameManager, built.levelManager, built.characters.front());
  };
  // Stays empty unless a replay is loaded; then each frame's time comes from the recording.
  engine::App::FrameTimes frameTimes;
  if (!replayPath.empty()) frameTimes = [session] { return session->NextFrameTime(); };
  if (mode == Mode::TestRoad)
    build = [headless](engine::Scene& scene) {
      // This builder replaces the race's, so the session is not built on the test road; its
      // results are therefore read in race mode alone.
      TestRoadScene::Options testRoadOptions;
      testRoadOptions.scriptedPointer = headless;
      TestRoadScene::Build(scene, testRoadOptions);
    };
  if (mode == Mode::Race || mode == Mode::TestRoad) {
    // Analytics and the developer panel (F1) sit on the race and the test road alike.
    // The database counts people playing: headless and simulated races are the automatic
    // player's, replays repeat a race already played; they store nothing unless
    // --analytics names a file.
    const bool storeAnalytics = (!headless && replayPath.empty()) || !analyticsPath.empty();
    // `build` is captured by value before the assignment, so the wrapper calls the earlier builder
    // and not itself. That one runs first, because Install looks for the scene's game manager.
    build = [build, panel, analyticsPath, storeAnalytics](engine::Scene& scene) {
      build(scene);
      AnalyticsSetup::Install(scene, analyticsPath, storeAnalytics);
      scene.CreateObject("Developer Panel").AddComponent<DeveloperPanel>();
      scene.GetSystem<engine::DebugUi>().SetOpen(panel);
    };
  }
  // The two demo scenes replace the builder outright and so get neither analytics nor the
  // developer panel.
  if (mode == Mode::Demo) build = BuildDemoScene;
  if (mode == Mode::TemplatesDemo)
    build = [headless](engine::Scene& scene) { TemplatesDemoScene::Build(scene, {headless}); };
  // Frame times from a recording are passed on for the race alone; the other scenes get none even
  // when --replay was given.
  const int code = engine::App::Run(options, build, "Penguin Race", mode == Mode::Race ? frameTimes : nullptr);
  // A file error is reported ahead of a difference, and either one overrides the code from
  // App::Run.
  if (mode == Mode::Race && !session->FileError().empty()) {
    std::fprintf(stderr, "error: %s\n", session->FileError().c_str());
    return 2;
  }
  if (mode == Mode::Race && !session->Difference().empty()) {
    std::fprintf(stderr, "replay differs: %s\n", session->Difference().c_str());
    return 3;
  }
  // Catches a run that used up its frames. With --races 3 and no frame count given, the budget is
  // 3 * 60 * 150 = 27,000 frames; if two races finish in that time, the exit code is 1.
  if (code == 0 && mode == Mode::Race && races > 0 && *finishedRaces < races) {
    std::fprintf(stderr, "error: %d of %d races finished within %d frames\n", *finishedRaces, races, options.frames);
    return 1;
  }
  return code;
}
