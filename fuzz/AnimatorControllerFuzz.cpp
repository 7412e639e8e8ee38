// Any bytes as an animator controller file: the loader never throws and reports a
// refused file with exactly one error; a controller it accepts has consistent
// indices and drives an animator through every parameter without failing.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "support/FuzzCheck.h"

namespace {

// The size is cast to int because comparing a negative index with an unsigned size would turn it
// into a huge number.
bool IsState(const engine::AnimatorController& c, int index) {
  return index >= 0 && index < static_cast<int>(c.states.size());
}

void CheckIndices(const engine::AnimatorController& c) {
  FuzzCheck(IsState(c, c.defaultState), "the default state exists");
  for (const engine::AnimatorState& state : c.states) {
    // Only the upper bound is checked, so a negative clip or speed parameter index passes, unlike
    // a condition's parameter below, which must be a real index.
    FuzzCheck(state.clip < static_cast<int>(c.clips.size()), "a state's clip exists");
    FuzzCheck(state.speedParameter < static_cast<int>(c.parameters.size()), "a state's speed parameter exists");
  }
  for (const engine::AnimatorTransition& t : c.transitions) {
    FuzzCheck(t.from == -1 || IsState(c, t.from), "a transition starts at a state or at any state");
    FuzzCheck(IsState(c, t.to), "a transition ends at a state");
    for (const engine::AnimatorCondition& condition : t.conditions)
      FuzzCheck(condition.parameter >= 0 && condition.parameter < static_cast<int>(c.parameters.size()),
                "a condition's parameter exists");
  }
}

}  // namespace

// Parses the bytes, checks the error count against the outcome, then verifies the indices before
// the animator uses them, so a bad index is reported by its own check rather than by a failure
// during playback.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Scene scene;
  engine::Log& log = scene.GetLog();
  log.SetEcho(false);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::shared_ptr<const engine::AnimatorController> controller =
      engine::AnimatorControllerLoader::Parse(text, "fuzz.json", log);
  if (!controller) {
    FuzzCheck(log.ErrorCount() == 1, "a refused controller gives exactly one error");
    return 0;
  }
  FuzzCheck(log.ErrorCount() == 0, "an accepted controller gives no error");
  CheckIndices(*controller);

  // The penguin's own child names, so that channels of content-like files bind.
  engine::SceneObject& root = scene.CreateObject("Penguin");
  engine::SceneObject& body = scene.CreateObject("Body", &root.GetTransform());
  scene.CreateObject("Flipper", &body.GetTransform());
  auto& animator = root.AddComponent<engine::Animator>();
  scene.Start();
  animator.SetController(controller);
  float value = 0.5f;
  for (const engine::AnimatorParameter& parameter : controller->parameters) {
    // Ticking before each change lets the animator react to the previous parameter alone; the
    // first tick runs with the values the controller starts with.
    animator.Tick(0.1f);
    if (parameter.kind == engine::AnimatorParameterKind::Trigger) {
      animator.SetTrigger(parameter.id);
    } else {
      // Every kind other than Trigger is set through SetFloat.
      animator.SetFloat(parameter.id, value);
      // The values run 0.5, -1.5, 4.5, -13.5, alternating in sign and growing so that conditions
      // meet both small and large numbers; triggers do not advance the sequence.
      value = -value * 3.0f;
    }
  }
  // Two more seconds in steps of 0.25, which also give the last parameter set its first tick.
  for (int i = 0; i < 8; ++i) animator.Tick(0.25f);
  // Rebinding comes last, so it runs on an animator that has already played.
  animator.Rebind();
  return 0;
}
