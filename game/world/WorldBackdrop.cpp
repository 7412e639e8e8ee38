/*
 * Sets the scene's fog, then hangs a sky and a mountain ring as children under one root that
 * carries the follow component, so both move with it. The sky material is taken from the scene's
 * shared set and tuned here, so its colour and rim height change for every user of that material.
 * The caller gets references to the three objects.
 */
#include "game/world/WorldBackdrop.h"

#include <cmath>
#include <memory>

#include "engine/math/Math.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/scene/Scene.h"
#include "game/world/BackdropMeshes.h"
#include "game/world/FollowCamera.h"
#include "game/world/WorldMaterials.h"

WorldBackdrop::Built WorldBackdrop::Build(engine::Scene& scene) {
  engine::RenderSettings& settings = scene.GetSystem<engine::RenderSettings>();
  settings.fog = true;
  settings.fogColor = HorizonColor;
  settings.fogStart = FogStart;
  settings.fogEnd = FogEnd;

  WorldMaterials& materials = scene.GetSystem<WorldMaterials>();
  Built built;
  engine::SceneObject& root = scene.CreateObject("World Backdrop");
  root.AddComponent<FollowCamera>();
  built.root = root;
  materials.Sky()->SetColor(engine::Shader::PropertyToID("_ZenithColor"), ZenithColor);
  // The sine turns the rim's angle into the height of a unit direction: 30 degrees would give 0.5.
  materials.Sky()->SetFloat(engine::Shader::PropertyToID("_RimHeight"),
                            std::sin(BackdropMeshes::SkyRimDegrees * engine::Math::Deg2Rad));
  // Leaving out what the camera never sees costs some milliseconds: only for a
  // scene that is drawn.
  const bool drawn = scene.IsDrawn();
  // Made before the sky, whose mesh is built against this ring when the scene is drawn.
  auto ring = std::make_shared<engine::Mesh>(
      BackdropMeshes::Mountains(1, drawn, drawn ? BackdropMeshes::GroundHidesBelow : BackdropMeshes::FootDepth));
  engine::SceneObject& sky = scene.CreateObject("Sky", &root.GetTransform());
  sky.AddComponent<engine::MeshRenderer>(
      std::make_shared<engine::Mesh>(BackdropMeshes::Sky(7, 1, drawn ? ring.get() : nullptr)), materials.Sky());
  built.sky = sky;
  engine::SceneObject& mountains = scene.CreateObject("Mountains", &root.GetTransform());
  // The ring is moved only here, after the sky's mesh has read it.
  mountains.AddComponent<engine::MeshRenderer>(std::move(ring), materials.Backdrop());
  built.mountains = mountains;
  return built;
}
