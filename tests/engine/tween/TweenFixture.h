#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/Scene.h"
#include "engine/tween/TweenSystem.h"

namespace engine::testing_tween {

// Runs a function in its per-frame step, to make tweens the way game code does.
class FrameHook : public Component {
 public:
  std::function<void()> onUpdate;
  void Update() override {
    if (onUpdate) onUpdate();
  }
};

// A started scene and one float to tween; frames are 0.1 s unless told otherwise.
class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.GetLog().SetEcho(false);
    scene.GetLog().SetCapture(true);
    scene.Start();
  }

  // A linear tween of `value` from its reading to `end`.
  Tween ValueTween(float end, float duration) {
    return tweens.To<float>([this] { return value; }, [this](float v) { value = v; }, end, duration)
        .SetEase(Ease::Linear);
  }
  void Frames(int count, float seconds = 0.1f) { scene.StepFrames(count, seconds); }

  Scene scene;
  TweenSystem& tweens = scene.GetSystem<TweenSystem>();
  float value = 0.0f;
  int completions = 0;
};

}  // namespace engine::testing_tween
