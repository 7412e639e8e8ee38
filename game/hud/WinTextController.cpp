#include "game/hud/WinTextController.h"

#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"

void WinTextController::Awake() {
  if (engine::TextLabel3D* text = _winText.Get()) text->sortingOrder = _orderInLayer;
  _restScale = GetTransform().GetLocalScale();
}

void WinTextController::ShowText() {
  engine::TextLabel3D* text = _winText.Get();
  if (!text) return;
  if (!_winTexts.empty()) {
    const int index = GetScene().GetRandom().Range(0, static_cast<int>(_winTexts.size()));
    text->SetText(_winTexts[static_cast<std::size_t>(index)]);
  }
  text->SetEnabled(true);
  // A pulse started during another would yoyo back to the enlarged size and stay
  // there; each pulse starts from the rest size instead.
  _pulse.Kill();
  GetTransform().SetLocalScale(_restScale);
  _pulse = engine::DOScale(GetTransform(), _restScale * PulseScale, PulseSeconds).SetLoops(2, engine::LoopType::Yoyo);
}

void WinTextController::HideText() {
  if (engine::TextLabel3D* text = _winText.Get()) text->SetEnabled(false);
}
