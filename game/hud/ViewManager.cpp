#include "game/hud/ViewManager.h"

#include "engine/render/Shader.h"
#include "engine/scene/Scene.h"

namespace {

int ColorId() {
  return engine::Shader::PropertyToID("_Color");
}

}  // namespace

void ViewManager::Start() {
  if (!_ground) return;
  _initialColor = _ground->GetColor(ColorId());
  _hasInitialColor = true;
  SetColors();
}

void ViewManager::SetColors() {
  if (!_ground || _colors.empty()) return;
  const int index = GetScene().GetRandom().Range(0, static_cast<int>(_colors.size()));
  _ground->SetColor(ColorId(), _colors[static_cast<std::size_t>(index)].Ground);
}

void ViewManager::OnDestroy() {
  if (_ground && _hasInitialColor) _ground->SetColor(ColorId(), _initialColor);
}
