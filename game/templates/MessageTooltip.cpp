/*
 * Each method only builds and returns a tween or sequence, and ShowMessageSequence nests the
 * results of Show, UpdateMessage and Hide between pauses in one sequence. Typing times and scale
 * targets are read while it is being built, so settings changed later do not reach a sequence
 * already made. Show and UpdateMessage also act at once: the scale drops to 0 and the label
 * empties when they are called, not when their tween starts.
 */
#include "game/templates/MessageTooltip.h"

#include "engine/scene/Scene.h"
#include "engine/tween/TextTween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "game/toolkit/CustomTweenExtensions.h"

void MessageTooltip::Awake() {
  GetTransform().SetLocalScale(engine::vec3(0.0f));
}

engine::Tween MessageTooltip::Show(std::function<void()> finishCallback) {
  GetTransform().SetLocalScale(engine::vec3(0.0f));
  engine::Tween tween = engine::DOScale(GetTransform(), _scaleFactor, _scaleDuration);
  if (finishCallback) tween.OnComplete(std::move(finishCallback));
  return tween;
}

engine::Tween MessageTooltip::Hide(std::function<void()> finishCallback) {
  engine::Tween tween = engine::DOScale(GetTransform(), 0.0f, _scaleDuration);
  if (finishCallback) tween.OnComplete(std::move(finishCallback));
  return tween;
}

engine::Tween MessageTooltip::UpdateMessage(const std::string& message) {
  // 20 characters at 0.08 seconds each give a tween of 1.6 seconds; an empty message gives 0.
  const float duration =
      _messageDurationPerCharacter * static_cast<float>(engine::TextTween::VisibleLength(message, false));
  if (!_messageText) {
    // Nothing to type into: the same time passes, so a sequence keeps its rhythm.
    engine::Sequence wait = GetScene().GetSystem<engine::TweenSystem>().CreateSequence();
    wait.AppendInterval(duration);
    return wait;
  }
  _messageText->SetText("");
  return CustomTweenExtensions::DOText(*_messageText, message, duration, true, engine::ScrambleMode::None)
      .SetEase(engine::Ease::Linear);
}

engine::Sequence MessageTooltip::ShowMessageSequence(const std::vector<std::string>& messages) {
  engine::Sequence sequence = GetScene().GetSystem<engine::TweenSystem>().CreateSequence();
  sequence.Append(Show());
  // With the default interval of 1.5 this waits 0.3 seconds. With no messages the bubble pops up,
  // waits this long and pops away.
  sequence.AppendInterval(_intervalBetweenMessages * 0.2f);
  for (const std::string& message : messages) {
    sequence.Append(UpdateMessage(message));
    sequence.AppendInterval(_intervalBetweenMessages);
    // A fixed addition to the reading time: by default a typed message stays for 1.5 + 0.2 = 1.7
    // seconds.
    sequence.AppendInterval(0.2f);
    // Captures the label reference rather than this, so the callback never touches the component;
    // the label is tested when the callback runs.
    sequence.AppendCallback([label = _messageText] {
      if (label) label->SetText("");
    });
  }
  sequence.Append(Hide());
  return sequence;
}
