/*
 * Applies one randomly picked set of colours to shared materials and the scene's fog, and undoes
 * it on destruction. Start saves the ground's colour before the first pick; the other originals
 * are saved at their first change. SetColors can therefore run repeatedly and OnDestroy still
 * restores the starting look.
 */
#include "game/hud/ViewManager.h"

#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/scene/Scene.h"

namespace {

int ColorId() {
  return engine::Shader::PropertyToID("_Color");
}

int ShadeId() {
  return engine::Shader::PropertyToID("_ShadowColor");
}

int ZenithId() {
  return engine::Shader::PropertyToID("_ZenithColor");
}

}  // namespace

void ViewManager::Start() {
  if (!_ground) return;
  _initialColor = _ground->GetColor(ColorId());
  _hasInitialColor = true;
  SetColors();
}

void ViewManager::Tint(engine::Material* material, int id, engine::vec4 color, Saved& saved) {
  if (!material || color.w <= 0.0f || !material->HasProperty(id)) return;
  // Saved only once: on a second pick the material already holds the first pick's colour, not the
  // original.
  if (!saved.changed) saved.color = material->GetColor(id);
  saved.changed = true;
  material->SetColor(id, color);
}

void ViewManager::SetColors() {
  if (!_ground || _colors.empty()) return;
  const int index = GetScene().GetRandom().Range(0, static_cast<int>(_colors.size()));
  const LevelColors& colors = _colors[static_cast<std::size_t>(index)];
  _ground->SetColor(ColorId(), colors.Ground);
  Tint(_ground.get(), ShadeId(), colors.Shade, _initialShade);
  if (!_sky) return;
  Tint(_sky.get(), ZenithId(), colors.Zenith, _initialZenith);
  // Alpha only says whether this entry sets the fog; the fog itself takes just the three colour
  // channels.
  if (colors.Horizon.w > 0.0f) {
    engine::RenderSettings& settings = GetScene().GetSystem<engine::RenderSettings>();
    if (!_fogChanged) _initialFog = settings.fogColor;
    _fogChanged = true;
    settings.fogColor = engine::vec3(colors.Horizon);
  }
}

void ViewManager::OnDestroy() {
  // Each value is put back only if it was saved, so destruction before Start writes no default
  // colours into the shared materials.
  if (_ground && _hasInitialColor) _ground->SetColor(ColorId(), _initialColor);
  if (_ground && _initialShade.changed) _ground->SetColor(ShadeId(), _initialShade.color);
  if (_sky && _initialZenith.changed) _sky->SetColor(ZenithId(), _initialZenith.color);
  if (_fogChanged) GetScene().GetSystem<engine::RenderSettings>().fogColor = _initialFog;
}
