/*
 * Draws the developer window anew in each frame while the debug UI is open. Update sets up the
 * window and hands its body to three section methods, which return early when their section is
 * closed. A button's command runs on the spot, inside the drawing call, through DeveloperCommands.
 * Its outcome goes into _status, which stays on show until another command replaces it.
 */
#include "game/devtools/DeveloperPanel.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/debugui/DebugUi.h"
#include "engine/scene/Scene.h"
#include "game/devtools/DeveloperCommands.h"
#include "game/devtools/RacerRow.h"

namespace {

// The format must take exactly one double, such as "%.1f". Text longer than 47 characters is cut
// to fit the buffer and still terminated.
std::string Format(const char* format, double value) {
  char text[48];
  std::snprintf(text, sizeof(text), format, value);
  return text;
}

}  // namespace

void DeveloperPanel::Update() {
  engine::DebugUi& ui = GetScene().GetSystem<engine::DebugUi>();
  if (!ui.IsOpen()) return;
  // Below the HUD's top row, so the level label and the sound and haptics buttons stay
  // in sight and in reach, and above the player's penguin. It can be dragged,
  // resized and collapsed from there.
  const engine::Screen& screen = GetScene().GetScreen();
  // This leaves a margin of 8 on both sides. A screen of 400 by 900 gives a window 384 wide and
  // 342 high, from 90 down to 432.
  const float width = static_cast<float>(screen.width) - 16.0f;
  const float height = static_cast<float>(screen.height);
  ui.Window("Developer (F1)", engine::vec2(8.0f, height * 0.1f), engine::vec2(width, height * 0.38f), [this] {
    CommandsSection();
    TimeSection();
    RacersSection();
  });
}

void DeveloperPanel::CommandsSection() {
  engine::DebugUi& ui = GetScene().GetSystem<engine::DebugUi>();
  if (!ui.Section("Level")) return;
  engine::Scene& scene = GetScene();
  const int current = DeveloperCommands::CurrentLevelIndex(scene);
  // The index is zero-based and the level label one-based: index 4 reads "Lv. 5".
  ui.Text(current < 0 ? std::string("No level manager")
                      : "Level index " + std::to_string(current) + " (Lv. " + std::to_string(current + 1) + ")");
  // The command has already run when this is called, since its result is the first argument; the
  // lambda just picks the message.
  auto report = [this](bool done, const char* what) { _status = done ? what : "Not in this scene"; };
  ui.SameLine();
  if (ui.Button("Load current level")) report(DeveloperCommands::LoadCurrentLevel(scene), "Current level loaded");
  ui.SameLine();
  if (ui.Button("Load next level")) report(DeveloperCommands::LoadNextLevel(scene), "Next level loaded");
  ui.InputInt("Level index", _levelIndex);
  // The input field edits _levelIndex in place, so a typed -3 is back at 0 before the button below
  // reads it.
  if (_levelIndex < 0) _levelIndex = 0;
  ui.SameLine();
  if (ui.Button("Load level")) report(DeveloperCommands::LoadLevel(scene, _levelIndex), "Level loaded");
  if (ui.Button("Test fail")) report(DeveloperCommands::TestFailEvent(scene), "Fail raised");
  ui.SameLine();
  if (ui.Button("Test complete")) report(DeveloperCommands::TestCompleteEvent(scene), "Complete raised");
  ui.SameLine();
  if (ui.Button("Test progress")) report(DeveloperCommands::TestProgressEvent(scene), "Progress 0.5 raised");
  ui.SameLine();
  if (ui.Button("Rebuild road segments"))
    _status = DeveloperCommands::RebuildRoadSegments(GetScene()) ? "Road segments rebuilt" : "No road in this scene";
  if (!_status.empty()) ui.Text(_status);
}

void DeveloperPanel::TimeSection() {
  engine::DebugUi& ui = GetScene().GetSystem<engine::DebugUi>();
  if (!ui.Section("Time")) return;
  // The slider works on a local copy that is written back when the slider reports a change. A
  // scale set elsewhere therefore shows up here and is not overwritten.
  float timeScale = GetScene().GetTimeSettings().timeScale;
  if (ui.SliderFloat("Time scale", timeScale, 0.0f, 4.0f, "%.2f"))
    DeveloperCommands::SetTimeScale(GetScene(), timeScale);
  const engine::FrameTimings& timings = GetScene().GetFrameTimings();
  // Averages are in seconds: 0.0125 is shown as "12.50 ms".
  auto ms = [&timings](engine::FrameSection section) { return Format("%.2f ms", timings.Average(section) * 1000.0); };
  ui.Table("frame", {"frame", "physics", "paint", "read-back", "render"}, [&] {
    ui.Row();
    for (engine::FrameSection section :
         {engine::FrameSection::Frame, engine::FrameSection::Physics, engine::FrameSection::Paint,
          engine::FrameSection::Readback, engine::FrameSection::Render})
      ui.Cell(ms(section));
  });
}

void DeveloperPanel::RacersSection() {
  engine::DebugUi& ui = GetScene().GetSystem<engine::DebugUi>();
  if (!ui.Section("Racers")) return;
  // Collected after the section check, so a closed section costs no search of the scene.
  const std::vector<RacerRow> rows = RacerRow::Collect(GetScene());
  ui.Table("racers", {"name", "road", "speed", "surface", "tuning", "jumper", "stun"}, [&] {
    for (const RacerRow& row : rows) {
      ui.Row();
      ui.Cell(row.name);
      ui.Cell(Format("%.1f%%", row.roadPercent * 100.0));
      ui.Cell(Format("%.1f", row.speed));
      ui.Cell(row.surface);
      ui.Cell(row.tuning);
      ui.Cell(row.jumper);
      ui.Cell(row.stun);
    }
  });
}
