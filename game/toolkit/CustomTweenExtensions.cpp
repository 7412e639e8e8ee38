/*
 * Builds tweens from getter and setter callbacks handed to the scene's tween system. The label
 * versions capture a checked reference by value, because the callbacks run long after these
 * functions return. The number label tween is the integer tween with a callback that writes text.
 */
#include "game/toolkit/CustomTweenExtensions.h"

#include "engine/core/Object.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenSystem.h"

engine::Tween CustomTweenExtensions::DONumberAnimate(engine::Scene& scene, int startValue, int endValue, float duration,
                                                     std::function<void(int)> callback) {
  return scene.GetSystem<engine::TweenSystem>()
      .To<int>([startValue] { return startValue; },
               [callback = std::move(callback)](int value) {
                 // Calling an empty std::function would throw, so a missing callback is skipped.
                 if (callback) callback(value);
               },
               endValue, duration)
      .SetEase(engine::Ease::Linear);
}

engine::Tween CustomTweenExtensions::DONumberTextAnimate(engine::TextLabel& target, int startValue, int endValue,
                                                         float duration) {
  const engine::Ref<engine::TextLabel> label = &target;
  // Goes through DONumberAnimate, so the count begins at startValue whatever the label shows, and
  // no tween target is set, unlike in DOText.
  return DONumberAnimate(target.GetScene(), startValue, endValue, duration, [label](int value) {
    if (label) label->SetText(std::to_string(value));
  });
}

engine::Tween CustomTweenExtensions::DOText(engine::TextLabel& target, std::string endValue, float duration,
                                            bool richTextEnabled, engine::ScrambleMode scrambleMode,
                                            std::string scrambleChars) {
  const engine::Ref<engine::TextLabel> label = &target;
  // The getter yields an empty string once the label is gone, and the setter then does nothing.
  return target.GetScene()
      .GetSystem<engine::TweenSystem>()
      .ToText([label] { return label ? label->GetText() : std::string(); },
              [label](const std::string& text) {
                if (label) label->SetText(text);
              },
              std::move(endValue), duration, richTextEnabled, scrambleMode, std::move(scrambleChars))
      .SetTarget(target);
}
