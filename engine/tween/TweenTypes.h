#pragma once

namespace engine {

// How a looping tween starts its next loop: from the start again, back and forth
// (each loop reverses the previous one), or from where the last loop ended.
enum class LoopType { Restart, Yoyo, Incremental };

// Which clock advances a tween: the frame clock (frame loop step 8), the physics-step
// clock (step 4, after the physics-step callbacks) or only TweenSystem::ManualUpdate.
enum class UpdateType { Normal, Fixed, Manual };

// How a rotation tween given in Euler degrees turns: the shortest way to the end
// orientation, or each angle from its start reading to its end value, so that
// angles beyond 360 degrees make full turns.
enum class RotateMode { Fast, FastBeyond360 };

// Characters shown in place of the not yet revealed part of a text tween.
enum class ScrambleMode { None, All, Uppercase, Lowercase, Numerals, Custom };

}  // namespace engine
