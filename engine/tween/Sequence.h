#pragma once

#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

// Handle of a tween sequence: tweens, pauses and callbacks laid out on one timeline
// and played as one tween (loops, ease-free, OnComplete, Kill, ...). Build it before
// it first advances; afterwards it is locked and additions are refused with a warning.
// A tween added to a sequence must be fresh (not in another sequence, not started);
// the sequence owns it from then on (its own loops play inside the sequence, infinite
// loops count as one, its delay shifts its place on the timeline).
class Sequence : public Tween {
 public:
  Sequence() = default;

  // Adds a tween at the current end of the sequence.
  Sequence& Append(Tween tween);
  // Adds a tween at the same start time as the last added tween (so they run together).
  Sequence& Join(Tween tween);
  // Adds a tween at a time in seconds from the start of the sequence.
  Sequence& Insert(float atSeconds, Tween tween);
  // Adds a pause of `seconds` at the current end.
  Sequence& AppendInterval(float seconds);
  // Adds a callback at the current end; it runs when the sequence passes that point.
  Sequence& AppendCallback(std::function<void()> callback);
  // Adds a callback at a time in seconds from the start.
  Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

 private:
  friend class TweenSystem;
  Sequence(TweenSystem& system, std::uint32_t index, std::uint32_t generation) : Tween(system, index, generation) {}
  Sequence& InsertAt(double atSeconds, Tween tween);
  Sequence& InsertCallbackAt(double atSeconds, std::function<void()> callback);
};

}  // namespace engine
