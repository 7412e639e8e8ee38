/*
 * Converts between typed getters and setters and the doubles that tween arithmetic uses. At
 * startup ReadStart fills the start, ResolveRelativeEnd adds it to a relative end, and
 * ComputeChange stores the difference; Distance then relies on that result. On every step Apply
 * combines start, change and eased progress, and writes the result through the setter. Rotations
 * also keep quaternions beside their Euler angles, and text is composed from strings.
 */
#include "engine/tween/detail/TweenValues.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/TextTween.h"
#include "engine/tween/detail/TweenCore.h"

namespace engine {
namespace {

glm::dvec4 FromQuat(quat q) {
  return glm::dvec4(q.x, q.y, q.z, q.w);
}

// Returns null when the accessor holds a different type, which makes Read fail and Write do
// nothing.
template <class T>
const TweenAccessor<T>* AccessorOf(const TweenCore& core) {
  return std::get_if<TweenAccessor<T>>(&core.accessor);
}

// On failure the value is untouched and false is returned, so ReadStart keeps the startValue
// already stored.
template <class T>
bool Read(const TweenCore& core, T& value) {
  const auto* accessor = AccessorOf<T>(core);
  if (!accessor || !accessor->get) return false;
  value = accessor->get();
  return true;
}

template <class T>
void Write(const TweenCore& core, const T& value) {
  const auto* accessor = AccessorOf<T>(core);
  if (accessor && accessor->set) accessor->set(value);
}

}  // namespace

void TweenValues::ReadStart(TweenCore& core) {
  switch (core.valueKind) {
    case ValueKind::Float: {
      float v = 0.0f;
      if (Read(core, v)) core.startValue = glm::dvec4(v, 0.0, 0.0, 0.0);
      break;
    }
    case ValueKind::Int: {
      int v = 0;
      if (Read(core, v)) core.startValue = glm::dvec4(v, 0.0, 0.0, 0.0);
      break;
    }
    case ValueKind::Vec2: {
      vec2 v(0.0f);
      if (Read(core, v)) core.startValue = glm::dvec4(v.x, v.y, 0.0, 0.0);
      break;
    }
    case ValueKind::Vec3: {
      vec3 v(0.0f);
      if (Read(core, v)) core.startValue = glm::dvec4(v.x, v.y, v.z, 0.0);
      break;
    }
    case ValueKind::Vec4: {
      vec4 v(0.0f);
      if (Read(core, v)) core.startValue = glm::dvec4(v);
      break;
    }
    case ValueKind::Quat:
    case ValueKind::Rotation: {
      quat q = Math::Identity;
      if (Read(core, q)) {
        // Normalized because Apply feeds it to slerp. A Rotation also keeps Euler degrees as its
        // start, which the FastBeyond360 mode interpolates.
        core.startRotation = glm::normalize(q);
        core.startValue = core.valueKind == ValueKind::Quat ? FromQuat(core.startRotation)
                                                            : glm::dvec4(glm::dvec3(Math::EulerAngles(q)), 0.0);
      }
      break;
    }
    case ValueKind::Text: {
      const auto* accessor = std::get_if<TextAccessor>(&core.accessor);
      if (accessor && accessor->get) core.startText = accessor->get();
      break;
    }
    case ValueKind::None:
      break;
  }
}

// Must run once per tween and after ReadStart, since it overwrites the offset with the absolute
// end.
void TweenValues::ResolveRelativeEnd(TweenCore& core) {
  switch (core.valueKind) {
    case ValueKind::Quat:
      // The offset is multiplied on the right, so it turns about the axes of the start
      // orientation.
      core.endRotation = glm::normalize(core.startRotation * core.endRotation);
      core.endValue = FromQuat(core.endRotation);
      break;
    case ValueKind::Rotation:
      // Angles are added without wrapping: a start of 90 degrees plus 360 gives 450, which keeps
      // the full turn for FastBeyond360.
      core.endValue += core.startValue;
      core.endRotation = Math::Euler(vec3(core.endValue));
      break;
    case ValueKind::Text:
      core.endText = core.startText + core.endText;
      break;
    default:
      core.endValue += core.startValue;
      break;
  }
}

void TweenValues::ComputeChange(TweenCore& core) {
  core.changeValue = core.endValue - core.startValue;
}

double TweenValues::Distance(const TweenCore& core) {
  const glm::dvec4& c = core.changeValue;
  switch (core.valueKind) {
    case ValueKind::Float:
    case ValueKind::Int:
      return std::abs(c.x);
    case ValueKind::Vec2:
      return glm::length(glm::dvec2(c));
    case ValueKind::Vec3:
      return glm::length(glm::dvec3(c));
    case ValueKind::Vec4:
      return glm::length(c);
    case ValueKind::Quat:
      return Math::Angle(core.startRotation, core.endRotation);
    case ValueKind::Rotation:
      // Fast measures the angle between the two orientations, while FastBeyond360 measures the
      // Euler change, so a 720 degree spin about one axis counts as 720.
      return core.rotateMode == RotateMode::Fast ? Math::Angle(core.startRotation, core.endRotation)
                                                 : glm::length(glm::dvec3(c));
    case ValueKind::Text:
      // Only the end text counts, whatever the length of the start text.
      return TextTween::VisibleLength(core.endText, core.richText);
    case ValueKind::None:
      break;
  }
  return 0.0;
}

void TweenValues::Apply(TweenCore& core, float eased, int loopIndex, Random& random) {
  const double e = eased;
  // Incremental loops carry on from where the last loop ended.
  const double steps = core.loopType == LoopType::Incremental ? loopIndex : 0;
  // In incremental loop 2 at e = 0.5, a start of 2 and a change of 3 give 2 + 3 * 2.5 = 9.5. Other
  // loop types leave steps at 0.
  const glm::dvec4 value = core.startValue + core.changeValue * (e + steps);
  switch (core.valueKind) {
    case ValueKind::Float:
      Write(core, static_cast<float>(value.x));
      break;
    case ValueKind::Int:
      // Rounds to the nearest integer, where a plain cast would cut 2.7 down to 2.
      Write(core, static_cast<int>(std::lround(value.x)));
      break;
    case ValueKind::Vec2:
      Write(core, vec2(value.x, value.y));
      break;
    case ValueKind::Vec3:
      Write(core, vec3(value.x, value.y, value.z));
      break;
    case ValueKind::Vec4:
      Write(core, vec4(value));
      break;
    case ValueKind::Quat:
      Write(core, glm::normalize(glm::slerp(core.startRotation, core.endRotation, eased)));
      break;
    case ValueKind::Rotation:
      if (core.rotateMode == RotateMode::Fast) {
        Write(core, glm::normalize(glm::slerp(core.startRotation, core.endRotation, eased)));
      } else {
        // Interpolates each angle by itself and only then builds the quaternion, so values past
        // 360 pass through whole turns instead of taking the shortest way.
        Write(core, Math::Euler(vec3(value.x, value.y, value.z)));
      }
      break;
    case ValueKind::Text: {
      // With 5 visible characters and e = 0.5, floor(2.5) reveals 2. The clamp keeps the count
      // valid when the eased progress leaves 0..1.
      const int endLength = TextTween::VisibleLength(core.endText, core.richText);
      // A character shows once its whole share of the time has passed, so a typed text
      // completes exactly at the end (the small allowance absorbs float clock sums).
      const int revealed = std::clamp(static_cast<int>(std::floor(endLength * e + 1e-6)), 0, endLength);
      // Unscrambled text depends only on the revealed count: skip unchanged writes.
      if (core.scrambleMode == ScrambleMode::None && revealed == core.lastTextLength) break;
      // Scrambled text gets here even with an unchanged count, so it is composed again on every
      // step.
      core.lastTextLength = revealed;
      TextTween::Compose(core.startText, core.endText, revealed, core.richText, core.scrambleMode, core.scrambleChars,
                         random, core.textBuffer);
      const auto* accessor = std::get_if<TextAccessor>(&core.accessor);
      if (accessor && accessor->set) accessor->set(core.textBuffer);
      break;
    }
    case ValueKind::None:
      break;
  }
}

}  // namespace engine
