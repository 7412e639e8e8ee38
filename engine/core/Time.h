#pragma once

namespace engine {

// The clock of one running scene (frame loop step 1 advances it).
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
  // Length of one physics step in seconds.
  float fixedDeltaTime = 0.02f;
  // Game time at the current (or last) physics step, seconds.
  double fixedTime = 0.0;
  // Factor from real to game time; 0 pauses game time and the physics steps.
  float timeScale = 1.0f;
  // Frames per second the platform aims for; -1 means as fast as the display allows.
  int targetFrameRate = -1;
  // Longest real frame time that counts, seconds.
  float maximumDeltaTime = 0.1f;
  // True while the physics-step callbacks run.
  bool inFixedStep = false;

  // Game time as seen from where the caller runs: the physics step's time inside a step.
  double Now() const { return inFixedStep ? fixedTime : time; }
  // Step length as seen from where the caller runs: fixedDeltaTime inside a step.
  float Delta() const { return inFixedStep ? fixedDeltaTime : deltaTime; }
};

}  // namespace engine
