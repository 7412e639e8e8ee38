#include "game/hud/WinTextController.h"

#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"

void WinTextController::Awake() {
  if (engine::TextLabel3D* text = _winText.Get()) text->sortingOrder = _orderInLayer;
}

void WinTextController::ShowText() {
  engine::TextLabel3D* text = _winText.Get();
  if (!text) return;
  if (!_winTexts.empty()) {
    const int index = GetScene().GetRandom().Range(0, static_cast<int>(_winTexts.size()));
    text->SetText(_winTexts[static_cast<std::size_t>(index)]);
  }
  text->SetEnabled(true);
  engine::DOScale(GetTransform(), engine::vec3(PulseScale), PulseSeconds).SetLoops(2, engine::LoopType::Yoyo);
}

void WinTextController::HideText() {
  if (engine::TextLabel3D* text = _winText.Get()) text->SetEnabled(false);
}
