#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "game/hud/ProgressColorChanger.h"

// Colours the bars of the multiplayer group at creation: bar i (hierarchy order)
// gets colour i of the list.
class ProgressGroupColorChanger : public engine::Component {
 public:
  // The racers' colours, the player's first (set in the scene).
  void SetColors(std::vector<engine::vec4> colors) { _colors = std::move(colors); }
  const std::vector<engine::vec4>& GetColors() const { return _colors; }

  // Finds the bars' colour changers and colours them; bars beyond the list keep theirs.
  void Awake() override;

 private:
  std::vector<engine::vec4> _colors;
  std::vector<engine::Ref<ProgressColorChanger>> _progressColorChangers;
};
