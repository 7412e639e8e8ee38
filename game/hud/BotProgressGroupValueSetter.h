#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/foundation/Singleton.h"
#include "game/hud/LevelProgressController.h"

// The bots' bars of the multiplayer group (scene-unique): bar i shows bot i. Found
// by the first Instance read; it does not register itself at creation.
class BotProgressGroupValueSetter : public Singleton<BotProgressGroupValueSetter> {
 public:
  // Collects the group's bars in hierarchy order and drops the first (the player's).
  void Awake() override;

  // Shows `value` (0..1) on bot `botIndex`'s bar; an index without a bar is ignored.
  void SetProgress(int botIndex, float value, bool isWithAnimation);
  // Empties every bot bar.
  void Reset();

  int GetBotBarCount() const { return static_cast<int>(_botProgressControllers.size()); }

 private:
  std::vector<engine::Ref<LevelProgressController>> _botProgressControllers;
};
