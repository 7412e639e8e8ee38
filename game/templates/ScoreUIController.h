#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/TextLabel.h"
#include "game/templates/ScoreType.h"

// A HUD counter of one resource: an icon (where collected objects fly to) and a
// text that pops (up to 1.25 and back in 0.2 s each way) whenever it changes.
class ScoreUIController : public engine::Component {
 public:
  // Scale at which the pop starts, and its peak.
  static constexpr engine::vec3 InitialScale{1.0f, 1.0f, 1.0f};
  static constexpr engine::vec3 TargetScale{1.25f, 1.25f, 1.25f};

  // The resource this counter shows.
  ScoreType type = ScoreType::Coin;

  void SetImageTransform(engine::Ref<engine::SceneObject> image) { _imageTransform = image; }
  void SetScoreText(engine::Ref<engine::TextLabel> label) { _scoreText = label; }
  // The counter's icon; nullptr when none is set.
  engine::Transform* ImageTransform() const { return _imageTransform ? &_imageTransform->GetTransform() : nullptr; }

  // Sets the label's text, then pops it; a pop still running starts over from scale 1.
  void SetText(const std::string& scoreText);

 private:
  void Pop();

  engine::Ref<engine::SceneObject> _imageTransform;
  engine::Ref<engine::TextLabel> _scoreText;
  engine::Tween _scaleTween;
};
