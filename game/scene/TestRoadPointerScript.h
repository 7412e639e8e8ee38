#pragma once

#include "engine/scene/Component.h"

// A scripted finger for headless runs of the test road: presses at the screen
// centre, holds, drags to the left, then to the right, back to the centre, and
// lets go, pushing the events into the scene's input as a touch screen would.
class TestRoadPointerScript : public engine::Component {
 public:
  // Seconds of game time from the first frame: press, drags, release.
  static constexpr float PressTime = 0.5f;
  static constexpr float DragLeftStart = 3.0f;
  static constexpr float DragRightStart = 4.0f;
  static constexpr float DragBackStart = 5.0f;
  static constexpr float DragSeconds = 0.5f;
  static constexpr float ReleaseTime = 8.0f;

  // True once the script has let go.
  bool IsDone() const { return _released; }

  void Update() override;

 private:
  // Horizontal pointer position at a time, as a fraction of the screen width.
  static float FractionAt(float seconds);

  bool _pressed = false;
  bool _released = false;
};
