/*
 * Records where an object has been and turns those points into a camera-facing strip of triangles.
 * LateUpdate drops expired points and adds new ones; Render then rebuilds the whole mesh from them
 * for the view it is given, since the strip's sideways direction depends on the camera. Both
 * measure age on the same scene clock and rely on the points staying oldest first.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <cstddef>

#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"
#include "engine/scene/Scene.h"

namespace engine {

void TrailRenderer::LateUpdate() {
  const double now = GetScene().GetTime().time;
  std::size_t expired = 0;
  while (expired < _points.size() && now - _points[expired].time > time) ++expired;
  _points.erase(_points.begin(), _points.begin() + static_cast<std::ptrdiff_t>(expired));
  // Tested after the expiry above, so a trail that has stopped emitting still shrinks away.
  if (!emitting) return;
  const vec3 position = GetTransform().GetPosition();
  if (_points.empty() || glm::length(position - _points.back().position) >= minVertexDistance) {
    // At most one point a frame lives `time` seconds: room for that at up to 120
    // frames a second, once, so a trail at its full length does not grow again.
    const auto room = static_cast<std::size_t>(std::max(time, 0.0f) * 120.0f) + 2;
    // With `time` at 1 this asks for 122 points; Render sizes its mesh from the resulting
    // capacity.
    if (_points.capacity() < room) _points.reserve(room);
    _points.push_back({position, now});
  }
}

Bounds TrailRenderer::GetBounds() const {
  if (_points.empty()) return Renderer::GetBounds();
  Bounds b{_points.front().position, _points.front().position};
  for (const Point& p : _points) {
    b.min = glm::min(b.min, p.position);
    b.max = glm::max(b.max, p.position);
  }
  return b;
}

void TrailRenderer::Render(const RenderView& view) {
  // The last point's direction and the division by count - 1 below both need a second point.
  if (_points.size() < 2 || !Graphics::IsAvailable()) return;
  if (_materials.empty())
    SetSharedMaterial(
        std::make_shared<Material>(Shader::Load(GetScene().GetContent(), "Particle", GetScene().GetLog())));
  const double now = GetScene().GetTime().time;
  _mesh.positions.clear();
  _mesh.uvs.clear();
  _mesh.colors.clear();
  _mesh.indices.clear();
  const std::size_t count = _points.size();
  // Room for the longest trail the points have room for: the mesh never grows again.
  const std::size_t most = _points.capacity();
  _mesh.positions.reserve(most * 2);
  _mesh.uvs.reserve(most * 2);
  _mesh.colors.reserve(most * 2);
  _mesh.indices.reserve(most * 6);
  for (std::size_t i = 0; i < count; ++i) {
    const vec3 p = _points[i].position;
    // The newest point has no successor, so it reuses the direction of the segment before it.
    const vec3 along = i + 1 < count ? _points[i + 1].position - p : p - _points[i - 1].position;
    const vec3 side = Math::Normalized(glm::cross(along, view.cameraPosition - p));
    // 0 at the head (newest point), 1 at the tail.
    const float age = time > 0.0f ? Math::Clamp01(static_cast<float>((now - _points[i].time) / time)) : 1.0f;
    // Half the width, as it is applied to both sides: 0.4 to 0 at age 0.25 gives 0.3, so 0.15 each
    // way.
    const float width = Math::Lerp(startWidth, endWidth, age) * 0.5f;
    const vec4 color = glm::mix(startColor, endColor, age);
    _mesh.positions.push_back(p - side * width);
    _mesh.positions.push_back(p + side * width);
    const float u = static_cast<float>(i) / static_cast<float>(count - 1);
    _mesh.uvs.emplace_back(u, 0.0f);
    _mesh.uvs.emplace_back(u, 1.0f);
    _mesh.colors.push_back(color);
    _mesh.colors.push_back(color);
    // Two triangles join this pair of vertices to the next; for i = 1 they are 2, 3, 4 and 4, 3,
    // 5.
    if (i + 1 < count) {
      const auto base = static_cast<std::uint32_t>(i * 2);
      _mesh.indices.insert(_mesh.indices.end(), {base, base + 1, base + 2, base + 2, base + 1, base + 3});
    }
  }
  _mesh.MarkChanged();
  // The points are already in world space, hence the identity matrix.
  Graphics::DrawMesh(_mesh, glm::mat4(1.0f), *_materials.front(), 0, -1, GetOverrides(), view.globals);
}

}  // namespace engine
