#pragma once

#include "engine/core/TimeSettings.h"

namespace engine {

// The clock of one running scene, as components read it. Only the scene's frame loop
// advances it (frame loop step 1, and each physics step): Scene::GetTime() hands out a
// read-only view. How it runs (time scale, step length, ...) is its `settings`.
struct Time {
  // Frames since the scene started running; the first frame is frame 1.
  int frameCount = 0;
  // Game time in seconds: the sum of scaled frame times.
  double time = 0.0;
  // Scaled length of the current frame in seconds (real time clamped to maximumDeltaTime, times timeScale).
  float deltaTime = 0.0f;
  // Real time in seconds since the scene started, and this frame's real length (clamped).
  double unscaledTime = 0.0;
  float unscaledDeltaTime = 0.0f;
  // Game time at the current (or last) physics step, seconds.
  double fixedTime = 0.0;
  // True while the physics-step callbacks run.
  bool inFixedStep = false;
  // What the clock runs by: read here, set through Scene::GetTimeSettings().
  TimeSettings settings;

  // Game time as seen from where the caller runs: the physics step's time inside a step.
  double Now() const { return inFixedStep ? fixedTime : time; }
  // Step length as seen from where the caller runs: fixedDeltaTime inside a step.
  float Delta() const { return inFixedStep ? settings.fixedDeltaTime : deltaTime; }
};

}  // namespace engine
