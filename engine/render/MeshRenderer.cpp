/*
 * Draws a mesh with one material per sub-mesh and switches to a simpler far mesh by distance or by
 * size on screen. Render asks MeshFor for the mesh, which decides from the world bounds of the
 * near mesh.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/render/Graphics.h"
#include "engine/render/RenderView.h"
#include "engine/scene/Transform.h"

namespace engine {

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) : _mesh(std::move(mesh)) {
  SetSharedMaterial(std::move(material));
}

Bounds MeshRenderer::GetBounds() const {
  if (!_mesh) return Renderer::GetBounds();
  const Bounds local = _mesh->GetBounds();
  const glm::mat4 m = GetTransform().GetLocalToWorldMatrix();
  Bounds world;
  for (int i = 0; i < 8; ++i) {
    // Bits of i pick the corner: i = 5 takes max x, min y, max z. All eight are needed because
    // rotation can make any of them extreme.
    const vec3 corner((i & 1) ? local.max.x : local.min.x, (i & 2) ? local.max.y : local.min.y,
                      (i & 4) ? local.max.z : local.min.z);
    const vec3 p = vec3(m * vec4(corner, 1.0f));
    world.min = i == 0 ? p : glm::min(world.min, p);
    world.max = i == 0 ? p : glm::max(world.max, p);
  }
  return world;
}

void MeshRenderer::SetFarMesh(std::shared_ptr<Mesh> mesh, float screenHeight) {
  _farMesh = std::move(mesh);
  _farScreenHeight = screenHeight;
  // Zero selects the screen-height test in MeshFor.
  _farDistance = 0.0f;
}

void MeshRenderer::SetFarMeshBeyond(std::shared_ptr<Mesh> mesh, float distance) {
  _farMesh = std::move(mesh);
  _farScreenHeight = 0.0f;
  _farDistance = distance;
}

const Mesh* MeshRenderer::MeshFor(const RenderView& view) const {
  if (!_farMesh || !_mesh) return _mesh.get();
  const Bounds bounds = GetBounds();
  if (_farDistance > 0.0f) {
    // Measured to the nearest point of the box, so a camera inside it gets distance 0 and the near
    // mesh.
    const vec3 nearest = glm::clamp(view.cameraPosition, bounds.min, bounds.max);
    const vec3 offset = nearest - view.cameraPosition;
    return glm::dot(offset, offset) > _farDistance * _farDistance ? _farMesh.get() : _mesh.get();
  }
  const float size = glm::length(bounds.max - bounds.min);
  // The projection's [1][1] is the view's half height per unit of depth; an
  // orthographic one ([2][3] = 0) does not shrink with distance.
  const float scale = view.projection[1][1];
  // Fraction of the view's height: size 2 and scale 1.73 at distance 10 give 0.173, below a limit
  // of 0.2, so the far mesh is drawn.
  float height = size * scale * 0.5f;
  if (view.projection[2][3] != 0.0f) {
    const float distance = glm::length(bounds.Center() - view.cameraPosition);
    // At the centre the height equals the limit, which keeps the near mesh.
    height = distance > 1e-4f ? height / distance : _farScreenHeight;
  }
  return height < _farScreenHeight ? _farMesh.get() : _mesh.get();
}

void MeshRenderer::Render(const RenderView& view) {
  if (!_mesh || _materials.empty()) return;
  const Mesh& mesh = *MeshFor(view);
  const glm::mat4 model = GetTransform().GetLocalToWorldMatrix();
  const int count = mesh.SubMeshCount();
  for (int i = 0; i < count; ++i) {
    // The last material serves any remaining sub-meshes: three sub-meshes with two materials use
    // 0, 1, 1. A null material skips its sub-mesh.
    const auto& material =
        _materials[static_cast<std::size_t>(std::min<int>(i, static_cast<int>(_materials.size()) - 1))];
    if (material) Graphics::DrawMesh(mesh, model, *material, i, -1, GetOverrides(), view.globals);
  }
}

}  // namespace engine
