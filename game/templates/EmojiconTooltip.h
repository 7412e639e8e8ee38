#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"
#include "game/templates/EmojiGroup.h"
#include "game/templates/EmojiconReactionType.h"

// A speech bubble with an emoji icon of a requested mood: pops up while fading in,
// holds, fades out, and switches its object off. A new Show stops the previous one
// and starts again from nothing.
class EmojiconTooltip : public engine::Component {
 public:
  // The bubble and the icon.
  void SetMessageBg(engine::Ref<engine::SpriteRenderer> bubble) { _messageBg = bubble; }
  void SetIcon(engine::Ref<engine::SpriteRenderer> icon) { _icon = icon; }
  // Pop-up and fade-in, fully shown, and fade-out times, seconds.
  void SetDurations(float show, float idle, float hide) {
    _showDuration = show;
    _idleDuration = idle;
    _hideDuration = hide;
  }
  // Uniform scale of the shown bubble.
  void SetScaleFactor(float scaleFactor) { _scaleFactor = scaleFactor; }
  // Sprites per mood; each mood at most once (a repeat is reported and ignored).
  void SetEmojiGroups(std::vector<EmojiGroup> groups) { _emojiGroupContainer = std::move(groups); }

  // Shows the mood; returns the sequence of this show.
  engine::Sequence Show(EmojiconReactionType type);
  engine::Sequence TestHappy() { return Show(EmojiconReactionType::Happy); }
  engine::Sequence TestSad() { return Show(EmojiconReactionType::Sad); }

  void Start() override;

 private:
  void BuildDictionary();
  void Reset();

  engine::Ref<engine::SpriteRenderer> _messageBg;
  engine::Ref<engine::SpriteRenderer> _icon;
  float _showDuration = 0.3f;
  float _idleDuration = 1.0f;
  float _hideDuration = 0.3f;
  float _scaleFactor = 1.0f;
  std::vector<EmojiGroup> _emojiGroupContainer;
  std::map<EmojiconReactionType, std::vector<std::shared_ptr<const engine::Sprite>>> _emojiTypeToSpritesDictionary;
  bool _dictionaryBuilt = false;
  engine::Sequence _tweenSequence;
};
