/*
 * Makes the scene's snow material when it is first asked for and returns that same one afterwards.
 */
#include "game/flow/LevelGroundMaterial.h"

#include "engine/render/Shader.h"
#include "engine/scene/Scene.h"

const std::shared_ptr<engine::Material>& LevelGroundMaterial::Get() {
  if (!_material) {
    // Both colours are set only on creation, so a tint applied later survives further calls.
    _material =
        std::make_shared<engine::Material>(engine::Shader::Load(GetScene().GetContent(), "Snow", GetScene().GetLog()));
    _material->SetColor(engine::Shader::PropertyToID("_Color"), DefaultColor);
    _material->SetColor(engine::Shader::PropertyToID("_ShadowColor"), DefaultShadowColor);
  }
  return _material;
}
