#pragma once

#include "engine/scene/Component.h"

// A scripted finger for headless runs of the templates demo, pushing pointer events
// into the scene's input as a touch screen would: it presses low on the screen,
// drags up (walk straight ahead through the coins into the crates), lets go, then
// presses again and drags to the right (a curve) and lets go.
class TemplatesDemoFinger : public engine::Component {
 public:
  // Seconds of game time from the first frame.
  static constexpr float FirstPress = 0.5f;
  static constexpr float FirstRelease = 5.5f;
  static constexpr float SecondPress = 6.5f;
  static constexpr float SecondRelease = 9.0f;

  void Update() override;

 private:
  // Where the finger is at a time, as fractions of the screen; false while it is up.
  static bool PositionAt(float seconds, float& x, float& y);

  bool _pressed = false;
};
