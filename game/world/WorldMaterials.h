#pragma once

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/SceneSystem.h"

// The world's shared materials and textures, one set per scene, made on first use
// from the shaders in the content folder: the sky, the far mountains, soft contact
// shadows and the scenery's lit vertex colours.
class WorldMaterials : public engine::SceneSystem {
 public:
  explicit WorldMaterials(engine::Scene& scene) : engine::SceneSystem(scene) {}

  const std::shared_ptr<engine::Material>& Sky();
  const std::shared_ptr<engine::Material>& Backdrop();
  const std::shared_ptr<engine::Material>& Shadow();
  const std::shared_ptr<engine::Material>& Scenery();
  // A shadow quad 2 x 2 units on the x-z plane (SceneryKit::AddShadow at radius 1).
  const std::shared_ptr<engine::Mesh>& ShadowQuad();

 private:
  std::shared_ptr<engine::Material> Make(const char* shader);

  std::shared_ptr<engine::Material> _sky, _backdrop, _shadow, _scenery;
  std::shared_ptr<engine::Mesh> _shadowQuad;
};
