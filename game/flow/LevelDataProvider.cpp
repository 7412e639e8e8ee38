/*
 * Settles on a list index, then walks on from it to a record with a template.
 */
#include "game/flow/LevelDataProvider.h"

#include "engine/scene/Scene.h"

const LevelData* LevelDataProvider::GetLevelData(int index) {
  const int n = _levelData.Count();
  const LevelData* fallback = _fallback.levelTemplate ? &_fallback : nullptr;
  if (n == 0) return fallback;
  int i = _fixedLevelIndex >= 0 ? _fixedLevelIndex : index;
  if (i < 0 || i >= n) {
    engine::Random& random = GetScene().GetRandom();
    // A lone record has to repeat, so the redraw needs at least two.
    int r = random.Range(0, n);
    while (n >= 2 && r == _previousRandomIndex) r = random.Range(0, n);
    _previousRandomIndex = r;
    i = r;
  }
  // With 5 records and i = 3 the order is 3, 4, 0, 1, 2.
  for (int step = 0; step < n; ++step) {
    const LevelData& record = _levelData[(i + step) % n];
    if (record.levelTemplate) return &record;
  }
  return fallback;
}
