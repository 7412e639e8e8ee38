/*
 * Start makes a separate shadow object with a disabled renderer, and LateUpdate poses, scales and
 * fades it from one downward ray per frame. The ray's distance becomes a rise above rest height,
 * and that rise gives a single fade value which drives both size and darkness. Both objects are
 * held by references that are checked before use, so a shadow that has gone is simply skipped.
 */
#include "game/world/BlobShadow.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Scene.h"
#include "game/world/WorldMaterials.h"

using engine::vec3;

void BlobShadow::Start() {
  engine::Scene& scene = GetScene();
  WorldMaterials& materials = scene.GetSystem<WorldMaterials>();
  engine::SceneObject& shadow = scene.CreateObject(GetSceneObject().GetName() + " Shadow");
  auto& renderer = shadow.AddComponent<engine::MeshRenderer>(materials.ShadowQuad(), materials.Shadow());
  renderer.SetEnabled(false);
  _shadow = shadow;
  _renderer = renderer;
}

void BlobShadow::LateUpdate() {
  // Only the picture shows a shadow.
  if (!GetScene().IsDrawn()) return;
  engine::MeshRenderer* renderer = _renderer.Get();
  engine::SceneObject* shadow = _shadow.Get();
  if (!renderer || !shadow) return;
  const engine::Transform& self = GetTransform();
  const vec3 origin = self.GetPosition();
  engine::RaycastHit hit;
  const std::uint32_t mask =
      engine::Layers::Mask(engine::Layers::Ground) | engine::Layers::Mask(engine::Layers::SnowGround);
  const float reach = restHeight + maxHeight;
  // The ray starts 0.5 above the origin so that ground level with it is still met; the same 0.5 is
  // added to the reach and taken off the distance.
  const bool found = GetScene().GetSystem<engine::PhysicsWorld>().Raycast(origin + vec3(0.0f, 0.5f, 0.0f),
                                                                          -engine::Math::Up, hit, reach + 0.5f, mask);
  const float rise = found ? std::max(hit.distance - 0.5f - restHeight, 0.0f) : maxHeight;
  // With the default heights, a hit distance of 5.5 is a rise of 3 and a fade of 0.5, so the quad
  // is drawn at 0.8 of its size and 0.45 dark.
  const float fade = 1.0f - std::clamp(rise / std::max(maxHeight, 1e-3f), 0.0f, 1.0f);
  if (fade <= 0.02f) {
    renderer->SetEnabled(false);
    return;
  }
  // Lie on the hit surface, turned with the caster's heading.
  const vec3 normal = glm::dot(hit.normal, hit.normal) > 0.5f ? glm::normalize(hit.normal) : engine::Math::Up;
  vec3 forward = engine::Math::ProjectOnPlane(self.Forward(), normal);
  // A heading along the normal projects to almost nothing and would leave LookRotation without a
  // direction.
  if (glm::dot(forward, forward) < 1e-6f) forward = engine::Math::ProjectOnPlane(engine::Math::Forward, normal);
  engine::Transform& pose = shadow->GetTransform();
  // The small lift along the normal keeps the quad from fighting with the ground in the depth
  // test.
  pose.SetPositionAndRotation(hit.point + normal * 0.02f, engine::Math::LookRotation(forward, normal));
  const float size = 0.6f + 0.4f * fade;
  pose.SetLocalScale(vec3(radius.x * size, 1.0f, radius.y * size));
  // Only a clear change of darkness touches the renderer's overrides.
  const float shown = darkness * fade;
  // The comparison is with the value last applied, so slow changes add up until they pass the
  // threshold. The initial -1 makes the first visible frame apply its value.
  if (std::abs(shown - _shownDarkness) > 0.04f) {
    static const int fadeId = engine::Shader::PropertyToID("_Fade");
    _block.SetFloat(fadeId, shown);
    renderer->SetPropertyBlock(_block);
    _shownDarkness = shown;
  }
  renderer->SetEnabled(true);
}

void BlobShadow::OnDestroy() {
  if (engine::SceneObject* shadow = _shadow.Get()) GetScene().Destroy(*shadow);
}

bool BlobShadow::IsShown() const {
  const engine::MeshRenderer* renderer = _renderer.Get();
  return renderer && renderer->IsEnabled();
}
