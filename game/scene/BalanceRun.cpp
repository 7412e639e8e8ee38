/*
 * Plays seeded races without drawing and sums them up in one row per level and player style. Run
 * builds a scene just to count the levels, then calls RunOne for each seed, which gives the race a
 * scene of its own. Unfinished races count in the win rate but are left out of times, crashes and
 * ice. Table, Csv and GateFailures only read the rows, so they can follow Run in any order.
 */
#include "game/scene/BalanceRun.h"

#include <algorithm>
#include <cstdio>

#include "engine/audio/AudioSystem.h"
#include "engine/render/GpuReadback.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "game/flow/LevelDataProvider.h"
#include "game/flow/LevelEnvironment.h"
#include "game/flow/LevelManager.h"
#include "game/paint/PaintManager.h"
#include "game/paint/Paintable.h"
#include "game/paint/RoadMeshPlacer.h"
#include "game/scene/RaceResultReporter.h"
#include "game/scene/RaceScene.h"

namespace {

// Longest race the runner waits for, game seconds (a stuck race counts as unfinished).
constexpr double kRaceLimitSeconds = 120.0;

// Numbers the format does not use are ignored by snprintf, so one helper serves formats with one
// to three floating-point values. Text past 127 characters is cut off.
std::string Format(const char* format, double a, double b = 0.0, double c = 0.0) {
  char text[128];
  std::snprintf(text, sizeof text, format, a, b, c);
  return text;
}

}  // namespace

// Walks the mask of each road segment row by row and counts the texels whose blue is above the ice
// threshold. Without a placer, or with no texel in the race's stretch, the share is 0.
double BalanceRun::IcedShare(const LevelEnvironment& level) {
  const RoadMeshPlacer* placer = level.GetRoadMeshPlacer();
  if (!placer) return 0.0;
  const auto& segments = placer->GetPaintables();
  // Segments without a mask are skipped below but still count here, so the ones after them keep
  // their place along the road.
  const double count = static_cast<double>(segments.size());
  long long texels = 0;
  long long iced = 0;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const Paintable* segment = segments[i].Get();
    const engine::RenderTexture* mask = segment ? segment->GetMask() : nullptr;
    if (!mask) continue;
    engine::GpuReadbackRequest request = engine::GpuReadback::Request(*mask, engine::ReadbackFormat::RGB8);
    // One failed readback gives 0 for the whole road, not the share of the part already counted.
    if (!request.IsDone() || request.HasError()) return 0.0;
    const auto data = request.GetData();
    const int width = request.GetWidth();
    const int height = request.GetHeight();
    for (int row = 0; row < height; ++row) {
      // Row 0 is the segment's start; the race runs from spline 0.1 to 0.9.
      const double percent = (static_cast<double>(i) + (row + 0.5) / height) / count;
      // With 10 segments of 100 rows, the last row of segment 0 lies at 0.0995 and is skipped,
      // while the first row of segment 1 lies at 0.1005 and counts.
      if (percent < 0.1 || percent > 0.9) continue;
      for (int column = 0; column < width; ++column) {
        ++texels;
        if (data[static_cast<std::size_t>((row * width + column) * 3 + 2)] > PaintManager::IceBlueThreshold) ++iced;
      }
    }
  }
  return texels > 0 ? static_cast<double>(iced) / static_cast<double>(texels) : 0.0;
}

// Steps the scene by a fixed 1/60 s until it quits or reaches the time limit. The seed and options
// are set before Build and Start, so they hold from the first frame. An early return leaves
// `finished` false, which Run counts as unfinished.
BalanceRun::Race BalanceRun::RunOne(const std::filesystem::path& contentRoot, int level, int style, unsigned seed) {
  Race race;
  engine::Scene scene;
  scene.SetContent(engine::ContentRoot(contentRoot));
  scene.GetLog().SetEcho(false);
  scene.GetRandom().SetSeed(seed);
  // Nobody listens to a balance run: voices move on without being mixed.
  scene.GetSystem<engine::AudioSystem>().SetNullOutputMixing(false);
  scene.SetDrawn(false);
  RaceScene::Options options;
  options.contentRoot = contentRoot;
  options.fixedLevelIndex = level;
  options.automaticPlayer = true;
  options.automaticPlayerStyle = style;
  options.races = 1;
  options.printResults = false;
  RaceScene::Built built = RaceScene::Build(scene, options);
  scene.Start();
  scene.Step(1.0f / 60.0f);
  const LevelData* data = built.levelManager->GetCurrentLevelData();
  race.file = data ? data->source : "?";
  // A level that could not be read plays another one: that counts against it.
  const auto& levels = built.levelDataProvider->GetLevels();
  // The index is checked before the list is read with it. The last test compares addresses, so a
  // different list entry fails even with equal contents.
  race.readable = level < levels.Count() && levels[level].levelTemplate && data == &levels[level];
  if (!race.readable) return race;
  while (!scene.IsQuitting() && scene.GetTime().time < kRaceLimitSeconds) scene.Step(1.0f / 60.0f);
  if (built.reporter->RacesFinished() < 1) return race;
  race.finished = true;
  race.place = built.reporter->LastPlace();
  race.seconds = built.reporter->LastSeconds();
  race.crashes = built.reporter->LastCrashes();
  // Measured while the scene still exists; it is destroyed when this function returns.
  if (const LevelEnvironment* environment = built.levelManager->GetLevelEnvironment())
    race.icedShare = IcedShare(*environment);
  return race;
}

std::vector<BalanceRun::Row> BalanceRun::Run(const std::filesystem::path& contentRoot, int seeds) {
  std::vector<Row> rows;
  // The level count comes from a scene that reads the list.
  int levelCount = 0;
  {
    engine::Scene scene;
    scene.SetContent(engine::ContentRoot(contentRoot));
    scene.GetLog().SetEcho(false);
    RaceScene::Options options;
    options.contentRoot = contentRoot;
    options.printResults = false;
    levelCount = RaceScene::Build(scene, options).levelDataProvider->GetLevels().Count();
  }
  for (int level = 0; level < levelCount; ++level)
    for (int style = 0; style < 2; ++style) {
      Row row;
      row.level = level + 1;
      row.player = style == 0 ? "competent" : "newcomer";
      std::vector<double> times;
      int crashes = 0;
      double iced = 0.0;
      for (int seed = 1; seed <= seeds; ++seed) {
        // Both styles get the same seeds on a level, and a repeated run uses the same ones again.
        // Seed 2 on level index 3 gives 2 * 7919 + 3 = 15841.
        const Race race = RunOne(contentRoot, level, style, static_cast<unsigned>(seed * 7919 + level));
        row.file = race.file;
        ++row.races;
        if (!race.finished) {
          ++row.unfinished;
          continue;
        }
        if (race.place == 1) ++row.wins;
        if (race.place >= 1 && race.place <= 4) ++row.places[race.place - 1];
        times.push_back(race.seconds);
        crashes += race.crashes;
        iced += race.icedShare;
      }
      // Averages run over finished races only: with 10 races, 2 unfinished and 4 wins, the win
      // rate is 0.4 but crashes and ice are divided by 8. If none finished, these fields stay 0.
      if (!times.empty()) {
        std::sort(times.begin(), times.end());
        // With an even count this is the upper of the two middle times: 30, 32, 35, 40 gives 35.
        row.medianSeconds = times[times.size() / 2];
        row.minSeconds = times.front();
        row.maxSeconds = times.back();
        row.crashesPerRace = static_cast<double>(crashes) / static_cast<double>(times.size());
        row.icedShare = iced / static_cast<double>(times.size());
      }
      rows.push_back(row);
    }
  return rows;
}

std::string BalanceRun::Table(const std::vector<Row>& rows) {
  std::string out = "level  player     races  win %   1st 2nd 3rd 4th  dnf  median s  range s      iced %  crashes\n";
  for (const Row& r : rows) {
    char line[256];
    std::snprintf(line, sizeof line,
                  "%-6d %-10s %5d  %5.1f  %4d %3d %3d %3d %4d  %8.1f  %5.1f-%-5.1f  %6.1f  %7.2f  %s\n", r.level,
                  r.player.c_str(), r.races, 100.0 * r.WinRate(), r.places[0], r.places[1], r.places[2], r.places[3],
                  r.unfinished, r.medianSeconds, r.minSeconds, r.maxSeconds, 100.0 * r.icedShare, r.crashesPerRace,
                  r.file.c_str());
    out += line;
  }
  return out;
}

// Rates and shares stay fractions from 0 to 1 here, whereas Table prints percent.
std::string BalanceRun::Csv(const std::vector<Row>& rows) {
  std::string out =
      "level,file,player,races,wins,win_rate,place1,place2,place3,place4,unfinished,median_s,min_s,max_s,"
      "iced_share,crashes_per_race\n";
  for (const Row& r : rows) {
    out += std::to_string(r.level) + "," + r.file + "," + r.player + "," + std::to_string(r.races) + "," +
           std::to_string(r.wins) + "," + Format("%.3f", r.WinRate());
    for (int p : r.places) out += "," + std::to_string(p);
    out += "," + std::to_string(r.unfinished) + "," +
           Format("%.2f,%.2f,%.2f", r.medianSeconds, r.minSeconds, r.maxSeconds) + "," +
           Format("%.3f,%.3f", r.icedShare, r.crashesPerRace) + "\n";
  }
  return out;
}

// A row can add more than one line, since unfinished races, win rate and median time are judged
// separately.
std::vector<std::string> BalanceRun::GateFailures(const std::vector<Row>& rows, const Band& band) {
  std::vector<std::string> failures;
  for (const Row& r : rows) {
    const std::string name = "level " + std::to_string(r.level) + " (" + r.file + "), " + r.player + ": ";
    if (r.unfinished > 0) failures.push_back(name + std::to_string(r.unfinished) + " races unfinished or unreadable");
    if (r.player == "competent") {
      // Levels count from 1 here. With the default band, 10 wins in 10 pass on level 2 but fail on
      // level 3, where 1.0 is above 0.95; a rate equal to a limit passes.
      if (r.level < band.competentCeilingFromLevel) {
        if (r.WinRate() < band.competentMinWinRate)
          failures.push_back(
              name + Format("wins %.0f %%, below %.0f %%", 100.0 * r.WinRate(), 100.0 * band.competentMinWinRate));
      } else if (r.WinRate() < band.competentMinWinRate || r.WinRate() > band.competentMaxWinRate) {
        failures.push_back(name + Format("wins %.0f %%, outside %.0f-%.0f %%", 100.0 * r.WinRate(),
                                         100.0 * band.competentMinWinRate, 100.0 * band.competentMaxWinRate));
      }
      // The median stays 0 when no race finished, so the time check is left out then.
      if (r.races > r.unfinished && (r.medianSeconds < band.minSeconds || r.medianSeconds > band.maxSeconds))
        failures.push_back(name + Format("median race %.1f s, outside %.0f-%.0f s", r.medianSeconds, band.minSeconds,
                                         band.maxSeconds));
    } else if (r.level == 1 && r.WinRate() < band.newcomerFirstLevelMinWinRate) {
      failures.push_back(name + Format("wins %.0f %% of the first level, below %.0f %%", 100.0 * r.WinRate(),
                                       100.0 * band.newcomerFirstLevelMinWinRate));
    }
  }
  return failures;
}
