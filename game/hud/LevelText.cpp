/*
 * Writes the number to the label as given, without adding one.
 */
#include "game/hud/LevelText.h"

#include <string>

void LevelText::SetLevelIndex(int levelIndex) {
  if (engine::TextLabel* label = _levelText.Get()) label->SetText("Lv. " + std::to_string(levelIndex));
}
