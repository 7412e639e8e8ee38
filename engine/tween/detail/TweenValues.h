#pragma once

namespace engine {

class Random;
struct TweenCore;

// The value side of a tweener: reading the start, resolving the end, the distance for
// speed-based durations and writing the value at an eased progress.
class TweenValues {
 public:
  // Reads the start value through the getter (nothing without one).
  static void ReadStart(TweenCore& core);
  // Makes a relative end absolute (start + offset).
  static void ResolveRelativeEnd(TweenCore& core);
  // Recomputes the change from start to end.
  static void ComputeChange(TweenCore& core);
  // Distance from start to end: units, degrees for rotations, characters for text.
  static double Distance(const TweenCore& core);
  // Writes the value at eased progress `eased` of loop `loopIndex` through the setter.
  static void Apply(TweenCore& core, float eased, int loopIndex, Random& random);
};

}  // namespace engine
