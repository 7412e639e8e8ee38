/*
 * Shows a 0..1 value as an arc on a private material and moves the bar as it appears and
 * disappears. Awake has to run first: it records the resting position that Show and Hide aim from
 * and makes the material copy. Until then a new value is just stored, and Awake writes it to the
 * material. Arc tweens are tagged with the material and movement tweens with the transform, so
 * neither kind stops the other.
 */
#include "game/toolkit/InGameRadialAbstractProgressBar.h"

#include <algorithm>

#include "engine/render/Shader.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"

namespace TalvoGames {

int InGameRadialAbstractProgressBar::Arc2PropertyIn() {
  static const int id = engine::Shader::PropertyToID("_Arc2");
  return id;
}

void InGameRadialAbstractProgressBar::Awake() {
  // Read before Show moves the transform; a later reading would include the rise.
  _initialLocalPosition = GetTransform().GetLocalPosition();
  if (_progressBar && _progressBar->GetSharedMaterial()) {
    _progressBarMaterial = std::make_shared<engine::Material>(*_progressBar->GetSharedMaterial());
    _progressBar->SetSharedMaterial(_progressBarMaterial);
  }
  SetValueImmediately(_currentValue);
  if (_hideAtStart) {
    Hide(true);
  } else {
    Show();
  }
}

void InGameRadialAbstractProgressBar::SetValueImmediately(float value) {
  _currentValue = std::clamp(value, 0.0f, 1.0f);
  if (_progressBarMaterial) _progressBarMaterial->SetFloat(Arc2PropertyIn(), ArcOf(_currentValue));
}

void InGameRadialAbstractProgressBar::SetValue(float value) {
  engine::TweenSystem& tweens = GetScene().GetSystem<engine::TweenSystem>();
  // The material's address is the tween's tag. The new tween below gets the same one, so the next
  // change of value finds and replaces it.
  if (_progressBarMaterial) tweens.KillTweensOf(engine::TweenTarget::Untracked(_progressBarMaterial.get()));
  _currentValue = std::clamp(value, 0.0f, 1.0f);
  if (!_progressBarMaterial) return;
  // The tween shares the material, so it never outlives what it writes to.
  const std::shared_ptr<engine::Material> material = _progressBarMaterial;
  // Speed-based, so the time depends on the distance: from 0.25 to 0.75 the arc goes from 270 to
  // 90 degrees, half a second at the default speed.
  tweens
      .To<float>([material] { return material->GetFloat(Arc2PropertyIn()); },
                 [material](float arc) { material->SetFloat(Arc2PropertyIn(), arc); }, ArcOf(_currentValue), _fillSpeed)
      .SetSpeedBased()
      .SetTarget(engine::TweenTarget::Untracked(material.get()));
}

engine::Tween InGameRadialAbstractProgressBar::Show() {
  GetSceneObject().SetActive(true);
  engine::TweenSystem& tweens = GetScene().GetSystem<engine::TweenSystem>();
  engine::Transform& transform = GetTransform();
  tweens.KillTweensOf(transform);
  engine::Sequence sequence = tweens.CreateSequence();
  // The goal is measured from the recorded position, not the current one, so repeated calls do not
  // climb higher.
  sequence
      .Append(engine::DOLocalMove(transform, _initialLocalPosition + engine::Math::Up * _moveUpAmount, _showDuration)
                  .SetEase(engine::Ease::OutBack))
      .Join(engine::DOScale(transform, _scaleUpFactor, _showDuration).SetEase(engine::Ease::OutBack));
  // Tagging the whole sequence lets a later Show or Hide kill it by the transform.
  sequence.SetTarget(transform);
  return sequence;
}

engine::Tween InGameRadialAbstractProgressBar::Hide(bool withoutAnimation) {
  engine::TweenSystem& tweens = GetScene().GetSystem<engine::TweenSystem>();
  engine::Transform& transform = GetTransform();
  tweens.KillTweensOf(transform);
  if (withoutAnimation) {
    GetSceneObject().SetActive(false);
    transform.SetLocalScale(engine::vec3(0.0f));
    transform.SetLocalPosition(_initialLocalPosition);
    return engine::Tween();
  }
  const engine::Ref<engine::SceneObject> object = &GetSceneObject();
  engine::Sequence sequence = tweens.CreateSequence();
  sequence.Append(engine::DOLocalMove(transform, _initialLocalPosition, _showDuration).SetEase(engine::Ease::InBack))
      .Join(engine::DOScale(transform, 0.0f, _showDuration).SetEase(engine::Ease::InBack));
  sequence.SetTarget(transform);
  sequence.OnComplete([object] {
    if (object) object->SetActive(false);
  });
  return sequence;
}

}  // namespace TalvoGames
