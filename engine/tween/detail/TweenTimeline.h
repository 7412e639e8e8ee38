#pragma once

namespace engine {

class TweenSystem;
struct TweenCore;

// The time side of tweens: delays, loops, completion, and the playhead of sequences
// over their nested tweens and callbacks. Callbacks may kill, restart or create tweens;
// every step re-checks that the tween it works on is still the same after a callback.
class TweenTimeline {
 public:
  // Advances a top-level tween by `delta` seconds of its clock.
  static void Advance(TweenSystem& system, TweenCore& core, double delta);
  // Jumps to `elapsed` seconds over all loops, applying the value and running
  // OnUpdate and, on reaching the end, the completion (and auto-kill).
  static void GotoElapsed(TweenSystem& system, TweenCore& core, double elapsed, bool forceComplete = false);
  // First start: reads the start value, resolves relative ends and speed-based durations.
  static void Startup(TweenSystem& system, TweenCore& core);
  // Back to the start of the first loop, applying the start value if the tween has started.
  static void Rewind(TweenSystem& system, TweenCore& core);
  // Jumps to the end and completes.
  static void Complete(TweenSystem& system, TweenCore& core);
  // Length of all loops in seconds; infinity for infinite loops.
  static double FullDuration(const TweenCore& core);
  // Loops finished so far.
  static int CompletedLoops(const TweenCore& core);

 private:
  static bool Apply(TweenSystem& system, TweenCore& core, int loopIndex, double position);
  static bool MoveSequence(TweenSystem& system, TweenCore& core, double from, double to);
  static bool RewindItems(TweenSystem& system, TweenCore& core);
  static void GotoNested(TweenSystem& system, TweenCore& core, double local);
};

}  // namespace engine
