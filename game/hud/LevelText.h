#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/TextLabel.h"

// The level label: "Lv. " and the one-based level number.
class LevelText : public engine::Component {
 public:
  // The label it writes (set in the scene).
  void SetLabel(engine::Ref<engine::TextLabel> label) { _levelText = label; }

  // Shows "Lv. <levelIndex>". Callers pass the one-based level number, so the first
  // level (index 0) reads Lv. 1.
  void SetLevelIndex(int levelIndex);

 private:
  engine::Ref<engine::TextLabel> _levelText;
};
