#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace TalvoGames {

// A bar that shows a value 0..1 with animation, whatever it looks like. Show and
// Hide return their tween so that callers can chain or wait on it; an inert tween
// handle stands for "no tween".
class AbstractProgressBar : public engine::Component {
 public:
  // Animates to a value (clamped to 0..1).
  virtual void SetValue(float value) = 0;
  // Jumps to a value (clamped to 0..1).
  virtual void SetValueImmediately(float value) = 0;
  // The current value, 0..1.
  virtual float GetValue() const = 0;
  // Shows the bar; returns the show tween.
  virtual engine::Tween Show() = 0;
  // Hides the bar; returns the hide tween, or an inert handle when hiding without animation.
  virtual engine::Tween Hide(bool withoutAnimation = false) = 0;
  // Jumps to 0.
  virtual void Reset() = 0;
};

}  // namespace TalvoGames
