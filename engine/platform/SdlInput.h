#pragma once

#include <SDL.h>

#include <cstdint>

#include "engine/math/Math.h"

namespace engine {

class Input;

// Turns SDL events into the engine's Input: the left mouse button and the first
// finger on a touch screen are the primary pointer (mouse events SDL makes up from
// touches are ignored, so a touch counts once), positions in drawable pixels from
// the bottom-left; arrow keys and WASD are the horizontal and vertical axes.
class SdlInput {
 public:
  // Window size in points and drawable size in pixels (they differ on high-DPI screens).
  void SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
  // Handles one event (other kinds are ignored).
  void Handle(const SDL_Event& event, Input& input);
  // Reads the keyboard state into the two axes; call once per frame after the events.
  void UpdateAxes(Input& input) const;
  // The axes for a keyboard state indexed by SDL scancode: right / D minus left / A,
  // up / W minus down / S, so opposite keys held together cancel.
  static void SetAxesFromKeys(const Uint8* keys, Input& input);

  // Window point (origin top-left) to pixels from the bottom-left.
  vec2 ToPixels(float x, float y) const;

 private:
  int _windowWidth = 1;
  int _windowHeight = 1;
  int _drawableWidth = 1;
  int _drawableHeight = 1;
  bool _fingerDown = false;
  std::int64_t _finger = 0;
};

}  // namespace engine
