#pragma once

namespace engine {

// How a scene's clock runs. The app and a scene's set-up choose these (Scene::GetTimeSettings());
// the frame loop reads them each frame, and components see them through the clock.
struct TimeSettings {
  // Factor from real to game time; 0 pauses game time and the physics steps.
  float timeScale = 1.0f;
  // Length of one physics step in seconds.
  float fixedDeltaTime = 0.02f;
  // Frames per second the platform aims for; -1 means as fast as the display allows.
  int targetFrameRate = -1;
  // Longest real frame time that counts, seconds.
  float maximumDeltaTime = 0.1f;
};

}  // namespace engine
