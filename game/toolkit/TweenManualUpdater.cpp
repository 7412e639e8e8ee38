/*
 * Gathers scaled frame time and passes it to the tween system in batches.
 */
#include "game/toolkit/TweenManualUpdater.h"

#include "engine/scene/Scene.h"
#include "engine/tween/TweenSystem.h"

void TweenManualUpdater::Update() {
  const engine::Time& time = GetScene().GetTime();
  // With 0.016 and 0.01-second frames, steps come on frames 3, 5, 7.
  if (_interval < _deltaTime) {
    GetScene().GetSystem<engine::TweenSystem>().ManualUpdate(_deltaTime, time.unscaledDeltaTime);
    _deltaTime = 0.0f;
  }
  _deltaTime += time.deltaTime;
}
