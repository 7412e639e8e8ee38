#pragma once

#include <functional>
#include <string>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/TextLabel.h"

namespace engine {
class Scene;
}

// Shortcuts on the tween library: an integer counter, a counting score label and a
// typewriter text.
class CustomTweenExtensions {
 public:
  CustomTweenExtensions() = delete;

  // A linear integer tween from startValue to endValue over duration seconds that
  // passes each intermediate whole value to callback (when one is given). It reads
  // no live value: its start is always startValue.
  static engine::Tween DONumberAnimate(engine::Scene& scene, int startValue, int endValue, float duration,
                                       std::function<void(int)> callback);
  // DONumberAnimate writing each value into the label as plain digits ("-12", "1500").
  // A label destroyed meanwhile is left alone.
  static engine::Tween DONumberTextAnimate(engine::TextLabel& target, int startValue, int endValue, float duration);
  // The tween library's text tween from the label's current text to endValue over
  // duration seconds, tied to the label (stopping the label's tweens stops it). No
  // ease is set here.
  static engine::Tween DOText(engine::TextLabel& target, std::string endValue, float duration,
                              bool richTextEnabled = true,
                              engine::ScrambleMode scrambleMode = engine::ScrambleMode::None,
                              std::string scrambleChars = {});
};
