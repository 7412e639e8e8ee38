/*
 * Creates each shared material, and the shadow quad, on the first call of its getter and hands
 * back the same one afterwards. Callers therefore share one object, and a property set on it shows
 * wherever it is used.
 */
#include "game/world/WorldMaterials.h"

#include "engine/render/Shader.h"
#include "engine/scene/Scene.h"
#include "game/world/SceneryKit.h"

std::shared_ptr<engine::Material> WorldMaterials::Make(const char* shader) {
  return std::make_shared<engine::Material>(engine::Shader::Load(GetScene().GetContent(), shader, GetScene().GetLog()));
}

const std::shared_ptr<engine::Material>& WorldMaterials::Sky() {
  if (!_sky) _sky = Make("Sky");
  return _sky;
}

const std::shared_ptr<engine::Material>& WorldMaterials::Backdrop() {
  if (!_backdrop) _backdrop = Make("Backdrop");
  return _backdrop;
}

const std::shared_ptr<engine::Material>& WorldMaterials::Shadow() {
  if (!_shadow) _shadow = Make("Shadow");
  return _shadow;
}

const std::shared_ptr<engine::Material>& WorldMaterials::Scenery() {
  if (!_scenery) _scenery = Make("Scenery");
  return _scenery;
}

const std::shared_ptr<engine::Mesh>& WorldMaterials::ShadowQuad() {
  if (!_shadowQuad) {
    _shadowQuad = std::make_shared<engine::Mesh>();
    // The identity matrix leaves the quad unmoved at the origin; bounds are recalculated after its
    // vertices exist.
    SceneryKit::AddShadow(*_shadowQuad, glm::mat4(1.0f), 1.0f, 1.0f, 1.0f);
    _shadowQuad->RecalculateBounds();
  }
  return _shadowQuad;
}
