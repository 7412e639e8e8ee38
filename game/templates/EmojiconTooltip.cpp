/*
 * Plays a timed emoji bubble from sprites grouped by mood. The groups are copied into a map by
 * Start or by an earlier Show. Each Show resets the visuals, picks a sprite, stops the previous
 * sequence and builds a new one that ends by switching the object off.
 */
#include "game/templates/EmojiconTooltip.h"

#include <string>

#include "engine/scene/Scene.h"
#include "engine/tween/SpriteTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"

void EmojiconTooltip::Start() {
  BuildDictionary();
  Reset();
}

void EmojiconTooltip::BuildDictionary() {
  // Show builds the map only while this flag is unset, so groups set after the last build do not
  // reach it.
  _dictionaryBuilt = true;
  _emojiTypeToSpritesDictionary.clear();
  for (const EmojiGroup& group : _emojiGroupContainer) {
    // emplace leaves an existing entry alone, which is why the first list wins.
    if (!_emojiTypeToSpritesDictionary.emplace(group.type, group.sprites).second)
      GetScene().GetLog().Error("EmojiconTooltip '" + GetName() + "': mood " +
                                std::to_string(static_cast<int>(group.type)) +
                                " is listed twice in the emoji groups; the first list is used");
  }
}

void EmojiconTooltip::Reset() {
  GetSceneObject().SetActive(false);
  const engine::vec4 clear(1.0f, 1.0f, 1.0f, 0.0f);
  if (_messageBg) {
    _messageBg->GetTransform().SetLocalScale(engine::vec3(0.0f));
    _messageBg->SetColor(clear);
  }
  if (_icon) _icon->SetColor(clear);
}

engine::Sequence EmojiconTooltip::Show(EmojiconReactionType type) {
  if (!_dictionaryBuilt) BuildDictionary();
  // Reset also deactivates the object, so it has to come before the activation.
  Reset();
  GetSceneObject().SetActive(true);

  if (_icon) {
    std::shared_ptr<const engine::Sprite> sprite;
    // An unknown mood or an empty list leaves the sprite null, and the bubble still plays.
    const auto found = _emojiTypeToSpritesDictionary.find(type);
    if (found != _emojiTypeToSpritesDictionary.end() && !found->second.empty()) {
      const int count = static_cast<int>(found->second.size());
      // The index relies on Range excluding its upper bound: 3 sprites must give 0 to 2.
      sprite = found->second[static_cast<std::size_t>(GetScene().GetRandom().Range(0, count))];
    }
    _icon->SetSprite(std::move(sprite));
  }

  // Stopped without completing: its switch-off must not hit the new show.
  _tweenSequence.Kill(false);
  engine::Sequence sequence = GetScene().GetSystem<engine::TweenSystem>().CreateSequence();
  if (_messageBg) {
    sequence.Append(engine::DOScale(_messageBg->GetTransform(), _scaleFactor, _showDuration));
    sequence.Join(engine::DOFade(*_messageBg, 1.0f, _showDuration));
  } else {
    // An interval stands in for the missing bubble, so the icon's fade still has a show phase to
    // join.
    sequence.AppendInterval(_showDuration);
  }
  if (_icon) sequence.Join(engine::DOFade(*_icon, 1.0f, _showDuration));
  sequence.AppendInterval(_idleDuration);
  if (_messageBg) sequence.Append(engine::DOFade(*_messageBg, 0.0f, _hideDuration));
  if (_icon) {
    // Without a bubble the last step is the hold; joining it would fade the icon out during the
    // hold, so the fade is appended instead.
    if (_messageBg)
      sequence.Join(engine::DOFade(*_icon, 0.0f, _hideDuration));
    else
      sequence.Append(engine::DOFade(*_icon, 0.0f, _hideDuration));
  }
  engine::Ref<engine::SceneObject> self(&GetSceneObject());
  // The callback tests a captured reference rather than using this, in case the object is gone by
  // then.
  sequence.OnComplete([self] {
    if (self) self->SetActive(false);
  });
  _tweenSequence = sequence;
  return sequence;
}
