/*
 * Prepares the materials once, then returns a template whose function assembles a segment each
 * time it is instantiated. Segments share the materials through captured pointers, while each
 * builds its own strip mesh, which its renderer and collider both use. In a scene that is not
 * drawn, neither the grain texture nor the snow material is made.
 */
#include "game/paint/RoadSegmentTemplate.h"

#include "engine/physics/Layers.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/spline/SplineMesh.h"
#include "game/paint/Paintable.h"
#include "game/paint/RoadGrainTexture.h"
#include "game/paint/RoadSegmentRenderer.h"

engine::ObjectTemplate MakeRoadSegmentTemplate(engine::Scene& scene, const RoadSegmentSettings& settings) {
  std::shared_ptr<engine::Material> material = settings.material;
  std::shared_ptr<engine::Material> snowMaterial;
  if (!material) {
    material = std::make_shared<engine::Material>(engine::Shader::Load(scene.GetContent(), "Road", scene.GetLog()));
    material->SetName("Road");
    material->SetColor(engine::Shader::PropertyToID("_Color"), settings.snowColor);
    material->SetColor(engine::Shader::PropertyToID("_IceColor"), settings.iceColor);
    // The grain is only seen, and costs a noise texture per level: none when not drawn.
    if (scene.IsDrawn()) material->SetTexture(engine::Shader::PropertyToID("_GrainTexture"), MakeRoadGrainTexture());
    material->SetFloat(engine::Shader::PropertyToID("_GrainTile"), kRoadGrainTile);
    // The same values with the snow-only shader, for the triangles no ice can reach.
    if (scene.IsDrawn()) {
      // The copy is taken after the tints, grain and tile size are set, so it carries them all. A
      // value set on the road material below this point would not reach it.
      snowMaterial = std::make_shared<engine::Material>(*material);
      snowMaterial->SetShader(engine::Shader::Load(scene.GetContent(), "RoadSnow", scene.GetLog()));
      snowMaterial->SetName("Road Snow");
    }
  }
  const float width = settings.width;
  const float rowLength = settings.rowLength;
  const int columns = settings.columns;
  // Everything is captured by value because the function can run after the settings reference has
  // gone.
  return {"Road Segment", [material, snowMaterial, width, rowLength, columns](engine::SceneObject& root) {
            root.SetLayer(engine::Layers::Ground);
            // The strip comes first, since the renderer and the collider below both take its mesh.
            auto& mesh = root.AddComponent<engine::SplineMesh>();
            mesh.SetWidth(width);
            mesh.SetRowLength(rowLength);
            mesh.SetColumns(columns);
            auto& renderer = root.AddComponent<RoadSegmentRenderer>(mesh.GetMesh(), material);
            // This is null for a material given in the settings or an undrawn scene, and the
            // renderer then draws the whole segment with the road material.
            renderer.SetSnowMaterial(snowMaterial);
            // The mesh's bounds are exact (rebuilt with it): segments out of view cost nothing.
            renderer.frustumCulling = true;
            root.AddComponent<engine::MeshCollider>().sharedMesh = mesh.GetMesh();
            root.AddComponent<Paintable>();
          }};
}
