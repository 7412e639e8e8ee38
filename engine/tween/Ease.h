#pragma once

#include <string_view>

namespace engine {

// Easing curves by their standard names. `Unset` means "the tween system's default ease".
enum class Ease {
  Unset,
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

namespace Easing {

// Eased progress for a linear progress t in 0..1: 0 at t = 0 and 1 at t = 1; Back and
// Elastic overshoot in between. `Unset` evaluates as OutQuad.
float Evaluate(Ease ease, float t);
// The standard name of an ease ("OutQuad"), for content files and logs.
std::string_view Name(Ease ease);
// Reads a standard name (exact, case-sensitive); false and `ease` unchanged when unknown.
bool FromName(std::string_view name, Ease& ease);

}  // namespace Easing
}  // namespace engine
