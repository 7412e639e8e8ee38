/*
 * Turns clock time into a loop index and a position in that loop, then applies it to a tweener's
 * value or a sequence's items. Advance uses up the delay and calls GotoElapsed, which sets the
 * playback state, calls Apply and then runs the callbacks. For a sequence, Apply moves a playhead
 * over the items, and each nested tween goes through GotoElapsed again with its local time. User
 * callbacks can run at many points, so the steps compare generation and serial afterwards and stop
 * when either has changed.
 */
#include "engine/tween/detail/TweenTimeline.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/detail/TweenCore.h"
#include "engine/tween/detail/TweenValues.h"

namespace engine {
namespace {

// Clock sums of float steps land a hair short of a duration (ten 0.02 s steps add up
// to 0.19999999 s); within this many seconds an end counts as reached.
constexpr double TimeTolerance = 1e-6;

// Identifies one incarnation and playhead state of a tween across a callback.
struct Stamp {
  std::uint32_t generation;
  std::uint32_t serial;
};

// Loop indices count from 0, so with Yoyo loop 0 runs forward, loop 1 back and loop 2 forward
// again.
bool IsBackLoop(const TweenCore& core, int loopIndex) {
  return core.loopType == LoopType::Yoyo && (loopIndex % 2) == 1;
}

}  // namespace

double TweenTimeline::FullDuration(const TweenCore& core) {
  if (core.loops < 0) return std::numeric_limits<double>::infinity();
  return core.loopDuration * std::max(1, core.loops);
}

// A completed finite tween reports its loop count directly, because a zero-length loop leaves
// nothing to divide by. Otherwise 1.2 s played with 0.5 s loops gives floor(2.4) = 2.
int TweenTimeline::CompletedLoops(const TweenCore& core) {
  if (core.complete && core.loops >= 0) return std::max(1, core.loops);
  if (core.loopDuration <= 0.0) return 0;
  return static_cast<int>(std::floor((core.elapsed + TimeTolerance) / core.loopDuration));
}

// The order matters: a relative end needs the start value, the change needs the final end, and the
// distance needs the change. The flag is set first, so a nested call returns at once.
void TweenTimeline::Startup(TweenSystem& system, TweenCore& core) {
  if (core.startupDone) return;
  core.startupDone = true;
  (void)system;
  if (core.kind != TweenKind::Tweener) return;
  if (!core.startSet) TweenValues::ReadStart(core);
  if (core.relative) TweenValues::ResolveRelativeEnd(core);
  TweenValues::ComputeChange(core);
  // Here duration is a speed: a distance of 10 at 5 per second gives a 2 s loop, and a speed of 0
  // or less gives a zero-length one. A tween inside a sequence keeps the loop length it already
  // has.
  if (core.speedBased && !core.sequenced) {
    core.loopDuration = core.duration > 0.0f ? TweenValues::Distance(core) / core.duration : 0.0;
  }
}

void TweenTimeline::Advance(TweenSystem& system, TweenCore& core, double delta) {
  if (!core.playing || core.complete) return;
  if (!core.delayComplete) {
    core.elapsedDelay += delta;
    if (core.elapsedDelay + TimeTolerance < core.delay) return;
    // Time beyond the delay goes into playback, so no part of the step is lost: with a 0.5 s
    // delay, 0.48 s waited and a 0.05 s step, the tween starts 0.03 s in.
    delta = std::max(0.0, core.elapsedDelay - core.delay);
    core.elapsedDelay = core.delay;
    core.delayComplete = true;
  }
  Startup(system, core);
  GotoElapsed(system, core, core.elapsed + delta);
}

void TweenTimeline::GotoElapsed(TweenSystem& system, TweenCore& core, double elapsed, bool forceComplete) {
  if (!core.alive) return;
  Startup(system, core);
  // Raising the serial makes any outer step on this tween see a change and stop once its callback
  // returns.
  const Stamp stamp{core.generation, ++core.serial};
  auto changed = [&] { return !core.alive || core.generation != stamp.generation || core.serial != stamp.serial; };

  const double loopLength = core.loopDuration;
  const bool infinite = core.loops < 0;
  const int loops = std::max(1, core.loops);
  const double full = FullDuration(core);
  elapsed = std::max(0.0, elapsed);
  const bool completes = forceComplete || (!infinite && elapsed + TimeTolerance >= full);

  int loopIndex = 0;
  double position = 0.0;
  if (completes) {
    // Forcing an endless tween to complete ends the loop it is in. With 2 s loops and 5 s played,
    // loopIndex is 2 and elapsed becomes 6.
    loopIndex = infinite ? CompletedLoops(core) : loops - 1;
    position = loopLength;
    elapsed = infinite ? loopLength * (loopIndex + 1) : full;
  } else if (loopLength <= 0.0) {
    // An endless zero-length tween holds its end value.
    position = 0.0;
  } else {
    // With 2 s loops, 5 s elapsed gives two loops done and position 1. The cap keeps the cast
    // within int range.
    const double loopsDone = std::floor(elapsed / loopLength);
    loopIndex = static_cast<int>(std::min(loopsDone, static_cast<double>(std::numeric_limits<int>::max() - 1)));
    position = elapsed - loopsDone * loopLength;
  }
  core.elapsed = elapsed;
  const bool wasComplete = core.complete;
  // Set before any callback runs, so callbacks see the new state. wasComplete keeps a second jump
  // to the end from running the completion callbacks again.
  core.complete = completes;

  if (!Apply(system, core, loopIndex, position) || changed()) return;
  if (core.onUpdate) {
    core.onUpdate();
    if (changed()) return;
  }
  if (!completes || wasComplete) return;
  if (!core.sequenced) core.playing = false;
  if (core.callback) {
    core.callback();
    if (changed()) return;
  }
  if (core.onComplete) {
    core.onComplete();
    if (changed()) return;
  }
  // Nested tweens are not killed on completion, since the sequence may rewind or loop over them.
  if (!core.sequenced && core.autoKill && core.complete) system.KillCore(core, false);
}

bool TweenTimeline::Apply(TweenSystem& system, TweenCore& core, int loopIndex, double position) {
  const double loopLength = core.loopDuration;
  if (core.kind == TweenKind::Tweener) {
    // With its target gone the tweener writes nothing, but returns true so that its time and
    // callbacks go on.
    if (!core.target.IsAlive()) return true;
    // A zero-length loop counts as finished. On a back loop progress is mirrored before easing, so
    // a quarter of the way through gives 0.75.
    double t = loopLength > 0.0 ? std::clamp(position / loopLength, 0.0, 1.0) : 1.0;
    if (IsBackLoop(core, loopIndex)) t = 1.0 - t;
    TweenValues::Apply(core, Easing::Evaluate(core.ease, static_cast<float>(t)), loopIndex,
                       system.GetScene().GetRandom());
    return true;
  }
  if (core.kind != TweenKind::Sequence) return true;

  const Stamp stamp{core.generation, core.serial};
  auto changed = [&] { return !core.alive || core.generation != stamp.generation || core.serial != stamp.serial; };
  // Moving to an earlier loop resets the items first. A head of -1 lies before the timeline, so a
  // callback at time 0 still counts as passed.
  if (loopIndex < core.headLoop) {
    if (!RewindItems(system, core)) return false;
    core.headLoop = loopIndex;
    core.headPosition = -1.0;
  }
  // Many loops passed in one step: skip whole there-and-back pairs, keeping the direction.
  if (loopIndex - core.headLoop > 4) core.headLoop += ((loopIndex - core.headLoop - 2) / 2) * 2;
  // Plays each remaining loop to its end so that its callbacks run. Yoyo leaves the head there,
  // because the next loop starts at that point; the other types rewind. Going from loop 0 to 9,
  // the skip above sets headLoop to 6, leaving three loops to play here.
  while (core.headLoop < loopIndex) {
    const bool back = IsBackLoop(core, core.headLoop);
    if (!MoveSequence(system, core, core.headPosition, back ? 0.0 : loopLength)) return false;
    ++core.headLoop;
    if (core.loopType != LoopType::Yoyo) {
      if (!RewindItems(system, core)) return false;
      core.headPosition = -1.0;
    }
  }
  const double head = IsBackLoop(core, loopIndex) ? loopLength - position : position;
  return MoveSequence(system, core, core.headPosition, head) && !changed();
}

void TweenTimeline::GotoNested(TweenSystem& system, TweenCore& nested, double local) {
  if (!nested.alive || !nested.target.IsAlive()) return;
  GotoElapsed(system, nested, local);
}

// Returns false when a callback changed the sequence, and the caller must then stop. Backward
// moves visit items last to first.
bool TweenTimeline::MoveSequence(TweenSystem& system, TweenCore& core, double from, double to) {
  const Stamp stamp{core.generation, core.serial};
  auto changed = [&] { return !core.alive || core.generation != stamp.generation || core.serial != stamp.serial; };
  const bool forward = to >= from;
  const std::size_t count = core.items.size();
  for (std::size_t n = 0; n < count; ++n) {
    SequenceItem& item = core.items[forward ? n : count - 1 - n];
    if (item.isCallback) {
      // The starting point is excluded and the end point included, so a callback at 1 s fires on
      // the move from 0 to 1 but not on the next one from 1 to 2.
      const bool passed = forward ? (item.start > from && item.start <= to) : (item.start < from && item.start >= to);
      if (passed && item.callback) {
        item.callback();
        if (changed()) return false;
      }
      continue;
    }
    if (forward ? item.start > to : item.end < to) continue;
    // Items already passed are clamped to their end: one from 1 to 3 s with the head at 5 gets
    // local time 2. If that equals lastLocal it is skipped, so a finished tween does not keep
    // overwriting a later one on the same property.
    const double local = std::clamp(to - item.start, 0.0, item.end - item.start);
    if (local == item.lastLocal) continue;
    item.lastLocal = local;
    if (TweenCore* nested = system.Resolve(item.index, item.generation)) {
      GotoNested(system, *nested, local);
      if (changed()) return false;
    }
  }
  core.headPosition = to;
  return true;
}

// Goes last to first, so where items share a property the earliest one's start value is written
// last and stays. Items never reached are skipped.
bool TweenTimeline::RewindItems(TweenSystem& system, TweenCore& core) {
  const Stamp stamp{core.generation, core.serial};
  for (std::size_t n = core.items.size(); n-- > 0;) {
    SequenceItem& item = core.items[n];
    if (item.isCallback || item.lastLocal < 0.0) continue;
    item.lastLocal = 0.0;
    if (TweenCore* nested = system.Resolve(item.index, item.generation)) {
      GotoNested(system, *nested, 0.0);
      if (!core.alive || core.generation != stamp.generation || core.serial != stamp.serial) return false;
    }
  }
  return true;
}

// Leaves the delay and the playing flag alone. Resetting lastTextLength forces the next text
// write, and a tween that never started has no start value to apply.
void TweenTimeline::Rewind(TweenSystem& system, TweenCore& core) {
  ++core.serial;
  core.elapsed = 0.0;
  core.complete = false;
  core.lastTextLength = -1;
  if (!core.startupDone) return;
  if (core.kind == TweenKind::Sequence) {
    RewindItems(system, core);
    core.headLoop = 0;
    core.headPosition = -1.0;
  } else {
    Apply(system, core, 0, 0.0);
  }
}

void TweenTimeline::Complete(TweenSystem& system, TweenCore& core) {
  if (!core.alive || core.complete) return;
  core.delayComplete = true;
  core.elapsedDelay = core.delay;
  // Must come before FullDuration, because a speed-based tween learns its loop length only at
  // startup.
  Startup(system, core);
  GotoElapsed(system, core, FullDuration(core), true);
}

}  // namespace engine
