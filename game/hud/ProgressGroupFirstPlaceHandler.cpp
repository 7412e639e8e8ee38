/*
 * Compares the bars' progress at intervals and hands the marker to the leader. Awake fills two
 * lists matched by index, so each bar needs its own marker in the same hierarchy order.
 */
#include "game/hud/ProgressGroupFirstPlaceHandler.h"

#include "engine/scene/Scene.h"

void ProgressGroupFirstPlaceHandler::Awake() {
  _progressControllers.clear();
  _progressFirstPlaceChangers.clear();
  for (LevelProgressController* bar : GetSceneObject().GetComponentsInChildren<LevelProgressController>())
    _progressControllers.emplace_back(bar);
  for (ProgressFirstPlaceChanger* marker : GetSceneObject().GetComponentsInChildren<ProgressFirstPlaceChanger>())
    _progressFirstPlaceChangers.emplace_back(marker);
}

void ProgressGroupFirstPlaceHandler::LateUpdate() {
  if (GetScene().GetTime().frameCount % CheckEveryFrames != 0) return;
  int leader = -1;
  float best = 0.0f;
  for (std::size_t i = 0; i < _progressControllers.size(); ++i) {
    LevelProgressController* bar = _progressControllers[i].Get();
    if (!bar) continue;
    const float value = bar->GetProgress();
    // Strictly greater, so progress of 0.4, 0.6 and 0.6 gives index 1.
    if (leader < 0 || value > best) {
      leader = static_cast<int>(i);
      best = value;
    }
  }
  // When all bars fall back to the start, the last holder keeps the marker until one passes 0.05
  // again.
  if (leader < 0 || best <= MinLeadingProgress || leader == _currentFirstPlaceIndex) return;
  const auto markerAt = [this](int index) -> ProgressFirstPlaceChanger* {
    if (index < 0 || index >= static_cast<int>(_progressFirstPlaceChangers.size())) return nullptr;
    return _progressFirstPlaceChangers[static_cast<std::size_t>(index)].Get();
  };
  // Before the first leader the index is -1, so there is nothing to switch off.
  if (ProgressFirstPlaceChanger* previous = markerAt(_currentFirstPlaceIndex)) previous->SetFirstPlace(false);
  _currentFirstPlaceIndex = leader;
  if (ProgressFirstPlaceChanger* current = markerAt(leader)) current->SetFirstPlace(true);
}
