/*
 * Maps progress t, normally 0 to 1, to an eased value through one switch, with the longer bounce
 * and elastic curves in helpers. Those helpers give only the Out form: In is its mirror, 1 - Out(1
 * - t), and InOut joins a half-size In to a half-size Out at t = 0.5. t is not clamped on entry.
 * Name and FromName convert between eases and text by position in one table.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace engine::Easing {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;
// Overshoot of the Back eases (about 10 % past the end value).
constexpr float BackOvershoot = 1.70158f;
// Period of the Elastic eases as a fraction of the duration.
constexpr float ElasticPeriod = 0.3f;

// Four arcs of the same parabola, each shifted to its own lowest point. For t = 0.5 the second
// applies: t becomes about -0.045, its square times 7.5625 is 0.015625, and the result is
// 0.765625.
float OutBounce(float t) {
  if (t < 1.0f / 2.75f) return 7.5625f * t * t;
  if (t < 2.0f / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

float OutElastic(float t) {
  // The formula still swings at t = 1, where it would give about 1.0005, so the ends are returned
  // exactly.
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  // A quarter period of shift puts the sine at -1 when t = 0, so the curve starts from 0.
  const float s = ElasticPeriod / 4.0f;
  return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * (2.0f * Pi) / ElasticPeriod) + 1.0f;
}

// The order must match the numeric values of Ease, because Name indexes with the value and
// FromName casts the position back.
constexpr std::array<std::string_view, 32> Names = {
    "Unset",      "Linear",       "InSine",     "OutSine",   "InOutSine", "InQuad",     "OutQuad",   "InOutQuad",
    "InCubic",    "OutCubic",     "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",   "OutQuint",
    "InOutQuint", "InExpo",       "OutExpo",    "InOutExpo", "InCirc",    "OutCirc",    "InOutCirc", "InElastic",
    "OutElastic", "InOutElastic", "InBack",     "OutBack",   "InOutBack", "InBounce",   "OutBounce", "InOutBounce"};

}  // namespace

float Evaluate(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0f - std::cos(t * Pi / 2.0f);
    case Ease::OutSine:
      return std::sin(t * Pi / 2.0f);
    case Ease::InOutSine:
      return -0.5f * (std::cos(Pi * t) - 1.0f);
    case Ease::InQuad:
      return t * t;
    // An ease left unset behaves as OutQuad.
    case Ease::Unset:
    case Ease::OutQuad:
      return -t * (t - 2.0f);
    case Ease::InOutQuad:
      return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      const float u = t - 1.0f;
      return u * u * u + 1.0f;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.0f * t * t * t;
      // u runs from -1 to 0 over the second half. At t = 0.75 it is -0.5, giving 0.5 * -0.125 + 1
      // = 0.9375.
      const float u = 2.0f * t - 2.0f;
      return 0.5f * u * u * u + 1.0f;
    }
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart: {
      const float u = t - 1.0f;
      return 1.0f - u * u * u * u;
    }
    case Ease::InOutQuart: {
      // The factor 8 makes the halves meet: 8 * 0.5^4 = 0.5.
      if (t < 0.5f) return 8.0f * t * t * t * t;
      const float u = t - 1.0f;
      return 1.0f - 8.0f * u * u * u * u;
    }
    case Ease::InQuint:
      return t * t * t * t * t;
    case Ease::OutQuint: {
      const float u = t - 1.0f;
      return u * u * u * u * u + 1.0f;
    }
    case Ease::InOutQuint: {
      if (t < 0.5f) return 16.0f * t * t * t * t * t;
      const float u = t - 1.0f;
      return 1.0f + 16.0f * u * u * u * u * u;
    }
    case Ease::InExpo:
      // The power alone would give 2^-10 at t = 0, a small jump at the start.
      return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo:
      return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
      return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f) : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
    case Ease::InCirc:
      // The max keeps the root's argument from going negative when t lies slightly past 1.
      return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
    case Ease::OutCirc: {
      const float u = t - 1.0f;
      return std::sqrt(std::max(0.0f, 1.0f - u * u));
    }
    case Ease::InOutCirc: {
      if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(std::max(0.0f, 1.0f - 4.0f * t * t)));
      const float u = 2.0f * t - 2.0f;
      return 0.5f * (std::sqrt(std::max(0.0f, 1.0f - u * u)) + 1.0f);
    }
    case Ease::InElastic:
      return 1.0f - OutElastic(1.0f - t);
    case Ease::OutElastic:
      return OutElastic(t);
    case Ease::InOutElastic:
      return t < 0.5f ? 0.5f * (1.0f - OutElastic(1.0f - 2.0f * t)) : 0.5f * OutElastic(2.0f * t - 1.0f) + 0.5f;
    case Ease::InBack:
      // Dips below the start before rising: t = 0.5 gives about -0.088.
      return t * t * ((BackOvershoot + 1.0f) * t - BackOvershoot);
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return u * u * ((BackOvershoot + 1.0f) * u + BackOvershoot) + 1.0f;
    }
    case Ease::InOutBack: {
      // Each half is drawn at half height, which would shrink the overshoot, so the constant is
      // enlarged here.
      const float s = BackOvershoot * 1.525f;
      if (t < 0.5f) {
        const float u = 2.0f * t;
        return 0.5f * (u * u * ((s + 1.0f) * u - s));
      }
      const float u = 2.0f * t - 2.0f;
      return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
    }
    case Ease::InBounce:
      return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      // At t = 0.25 the first half evaluates OutBounce(0.5) = 0.765625 and returns about 0.117.
      return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t)) : 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
  }
  // Reached by a value that matches no case; it eases linearly.
  return t;
}

std::string_view Name(Ease ease) {
  const auto index = static_cast<std::size_t>(ease);
  // A value beyond the table gets "Unset" instead of reading past its end.
  return index < Names.size() ? Names[index] : std::string_view("Unset");
}

// The match is exact, including case. On failure `ease` is left untouched, so a caller can preset
// a fallback; "Unset" itself is a name that succeeds.
bool FromName(std::string_view name, Ease& ease) {
  for (std::size_t i = 0; i < Names.size(); ++i) {
    if (Names[i] == name) {
      ease = static_cast<Ease>(i);
      return true;
    }
  }
  return false;
}

}  // namespace engine::Easing
