#pragma once

#include "engine/scene/Component.h"

// Steps the tween library's manually updated tweens at a fixed minimum interval:
// each frame, once more than the interval of scaled time has gathered since the
// last step (counted up to the previous frame), one step covers all of it.
class TweenManualUpdater : public engine::Component {
 public:
  // Least time between two manual steps, seconds.
  void SetInterval(float interval) { _interval = interval; }
  float GetInterval() const { return _interval; }

  void Update() override;

 private:
  float _interval = 0.016f;
  float _deltaTime = 0.0f;
};
