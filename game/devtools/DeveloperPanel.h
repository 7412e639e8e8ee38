#pragma once

#include <string>

#include "engine/scene/Component.h"

// The developer panel (F1): the game's developer commands as buttons, a time-scale
// slider, the frame's timings and a live view of every racer. It only reads what
// the game's components expose and calls their public operations; drawing and the
// pointer are the engine's developer layer (DebugUi).
class DeveloperPanel : public engine::Component {
 public:
  void Update() override;

 private:
  void CommandsSection();
  void TimeSection();
  void RacersSection();

  // The level index typed into the panel for "Load level".
  int _levelIndex = 0;
  // What the last command did, shown under the buttons.
  std::string _status;
};
