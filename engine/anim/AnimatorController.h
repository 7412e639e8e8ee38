#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

// Kind of an animator parameter: a float value, or a trigger that stays set until
// a transition consumes it (or ResetTrigger clears it).
enum class AnimatorParameterKind { Float, Trigger };

// A parameter as authored: name, its hash id (Animator::StringToHash) and default.
struct AnimatorParameter {
  std::string name;
  int id = 0;
  AnimatorParameterKind kind = AnimatorParameterKind::Float;
  float defaultValue = 0.0f;
};

// One condition of a transition on parameter `parameter` (index into parameters).
struct AnimatorCondition {
  enum class Mode { Greater, Less, Trigger };
  int parameter = 0;
  Mode mode = Mode::Trigger;
  float threshold = 0.0f;
};

// A state: plays one clip (or holds the bind pose when `clip` is -1) at
// `speed` times real rate, times the float parameter `speedParameter` when set.
struct AnimatorState {
  std::string name;
  int clip = -1;
  float speed = 1.0f;
  int speedParameter = -1;
};

// A move from state `from` (-1: from any state) to state `to`, blended over
// `duration` seconds, when every condition holds and, with an exit time, once the
// source state's normalized time (clip time / clip duration, counting loops) has
// reached `exitTime`.
struct AnimatorTransition {
  int from = -1;
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;
  float duration = 0.0f;
  // For any-state transitions: may fire while already in `to`.
  bool canTransitionToSelf = false;
};

// The states, clips, parameters and transitions an Animator plays; read from a
// content file by AnimatorControllerLoader, shared (read only) by many animators.
class AnimatorController {
 public:
  // Where it came from, for messages (the file path).
  std::string source;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimationClip> clips;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  int defaultState = 0;

  // Index of the state with that name, or -1.
  int FindState(std::string_view name) const;
  // Index of the parameter with that hash id, or -1.
  int FindParameter(int id) const;
  // Index of the clip with that name, or -1.
  int FindClip(std::string_view name) const;
};

}  // namespace engine
