/*
 * Translates SDL mouse, touch and key events into pointer and key calls on Input, and polls the
 * held keys for the axes. Mouse points are scaled by the sizes from SetSizes, so those must be
 * renewed whenever the window changes. One finger at a time is followed, from its press to its
 * release.
 */
#include "engine/platform/SdlInput.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace engine {

void SdlInput::SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
  // At least 1, since ToPixels divides by the window size and a window may report zero.
  _windowWidth = std::max(windowWidth, 1);
  _windowHeight = std::max(windowHeight, 1);
  _drawableWidth = std::max(drawableWidth, 1);
  _drawableHeight = std::max(drawableHeight, 1);
}

vec2 SdlInput::ToPixels(float x, float y) const {
  const float sx = static_cast<float>(_drawableWidth) / _windowWidth;
  const float sy = static_cast<float>(_drawableHeight) / _windowHeight;
  // With a 540x960 window and a 1080x1920 drawable, the point (100, 60) becomes (200, 1800).
  return vec2(x * sx, (static_cast<float>(_windowHeight) - y) * sy);
}

void SdlInput::Handle(const SDL_Event& event, Input& input) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
      if (event.type == SDL_MOUSEBUTTONDOWN)
        input.PushPointerDown(ToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      else
        input.PushPointerUp(ToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      return;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;
      input.PushPointerMove(ToPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      // Touch positions are 0..1 of the window, origin top-left.
      const vec2 pixels(event.tfinger.x * _drawableWidth, (1.0f - event.tfinger.y) * _drawableHeight);
      if (event.type == SDL_FINGERDOWN) {
        // A second finger is ignored while the first is down, and stays ignored after the first
        // lifts until it touches again.
        if (_fingerDown) return;
        _fingerDown = true;
        _finger = event.tfinger.fingerId;
        input.PushPointerDown(pixels);
      } else if (_fingerDown && event.tfinger.fingerId == _finger) {
        if (event.type == SDL_FINGERUP) {
          _fingerDown = false;
          input.PushPointerUp(pixels);
        } else {
          input.PushPointerMove(pixels);
        }
      }
      return;
    }
    case SDL_KEYDOWN:
      // Holding the key makes SDL send repeats; only the first press counts.
      if (!event.key.repeat && event.key.keysym.scancode == SDL_SCANCODE_F1) input.PushKeyDown(Input::Key::F1);
      return;
    default:
      return;
  }
}

void SdlInput::UpdateAxes(Input& input) const {
  if (const Uint8* keys = SDL_GetKeyboardState(nullptr)) SetAxesFromKeys(keys, input);
}

void SdlInput::SetAxesFromKeys(const Uint8* keys, Input& input) {
  // Either key of a pair gives 1, and both together still give 1, so an axis stays within -1 to 1.
  auto held = [keys](SDL_Scancode a, SDL_Scancode b) { return (keys[a] || keys[b]) ? 1.0f : 0.0f; };
  input.SetAxis(Input::Axis::Horizontal,
                held(SDL_SCANCODE_RIGHT, SDL_SCANCODE_D) - held(SDL_SCANCODE_LEFT, SDL_SCANCODE_A));
  input.SetAxis(Input::Axis::Vertical, held(SDL_SCANCODE_UP, SDL_SCANCODE_W) - held(SDL_SCANCODE_DOWN, SDL_SCANCODE_S));
}

}  // namespace engine
