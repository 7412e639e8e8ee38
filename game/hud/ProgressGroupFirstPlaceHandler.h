#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "game/hud/LevelProgressController.h"
#include "game/hud/ProgressFirstPlaceChanger.h"

// Puts the first-place marker on the group's bar that is furthest ahead. Checks
// every 5th frame, after the per-frame updates; a lead of 0.05 or less (the start
// of a race) moves nothing, and ties go to the earlier bar.
class ProgressGroupFirstPlaceHandler : public engine::Component {
 public:
  // The leader check runs on frames whose counter is a multiple of this.
  static constexpr int CheckEveryFrames = 5;
  // A leader must be further than this (road percent) to take the marker.
  static constexpr float MinLeadingProgress = 0.05f;

  // Finds the group's bars and their markers, in hierarchy order.
  void Awake() override;
  void LateUpdate() override;

  // The bar wearing the marker, -1 for none.
  int GetCurrentFirstPlaceIndex() const { return _currentFirstPlaceIndex; }

 private:
  std::vector<engine::Ref<LevelProgressController>> _progressControllers;
  std::vector<engine::Ref<ProgressFirstPlaceChanger>> _progressFirstPlaceChangers;
  int _currentFirstPlaceIndex = -1;
};
