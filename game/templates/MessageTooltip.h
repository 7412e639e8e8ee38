#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/TextLabel.h"

// A speech bubble that pops up, types messages into its label character by
// character, gives each time to be read, and pops away again. Every operation
// returns its tween or sequence so the caller can chain or wait on it.
class MessageTooltip : public engine::Component {
 public:
  // The label the messages are typed into.
  void SetMessageText(engine::Ref<engine::TextLabel> label) { _messageText = label; }
  // Typing time per character, seconds.
  void SetMessageDurationPerCharacter(float seconds) { _messageDurationPerCharacter = seconds; }
  // Duration of the pop-up and pop-away scale tweens, seconds.
  void SetScaleDuration(float seconds) { _scaleDuration = seconds; }
  // Uniform scale of the shown bubble.
  void SetScaleFactor(float scaleFactor) { _scaleFactor = scaleFactor; }
  // Reading time after each typed message, seconds.
  void SetIntervalBetweenMessages(float seconds) { _intervalBetweenMessages = seconds; }

  // Scale 0, then up to the scale factor (the tween library's default ease); calls
  // finishCallback, when given, once shown.
  engine::Tween Show(std::function<void()> finishCallback = {});
  // Scale down to 0; calls finishCallback, when given, once hidden.
  engine::Tween Hide(std::function<void()> finishCallback = {});
  // Clears the label and types `message` into it, linearly, at the per-character time
  // (rich-text tags are copied whole; the time counts every character of the message).
  engine::Tween UpdateMessage(const std::string& message);
  // Pop up, pause, then for each message: type it, let it be read, clear it; pop away.
  engine::Sequence ShowMessageSequence(const std::vector<std::string>& messages);

  void Awake() override;

 private:
  engine::Ref<engine::TextLabel> _messageText;
  float _messageDurationPerCharacter = 0.08f;
  float _scaleDuration = 0.2f;
  float _scaleFactor = 1.3f;
  float _intervalBetweenMessages = 1.5f;
};
