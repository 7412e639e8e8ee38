#pragma once

#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneObject.h"

// The race camera's effects, as children of the camera object: speed streaks
// (white streaks rushing past from ahead; the camera follower sets their rate, speed
// and life from the penguin's speed, so they start silent), speed lines (thinner,
// driven by SpeedLines at racing speeds) and falling snow (switched on for the
// intro and the finish).
class CameraEffects {
 public:
  struct Built {
    engine::Ref<engine::ParticleSystem> warp;
    engine::Ref<engine::ParticleSystem> lines;
    engine::Ref<engine::SceneObject> snow;
  };

  static Built Build(engine::SceneObject& cameraObject);
};
