/*
 * Splits a segment's triangles into an ice part and a snow part and draws each with its own
 * material. The copied mesh keeps the source's vertices, while its index list is rewritten
 * whenever a triangle's ice flag changes. Version numbers of the mesh and the ice list decide how
 * much is redone: a new mesh rebuilds everything, new ice only rechecks the flags, and otherwise
 * the stored order is reused. Boxes around runs of reordered triangles then let a draw trim both
 * ends of each part against the camera's view.
 */
#include "game/paint/RoadSegmentRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Graphics.h"
#include "engine/render/RenderView.h"
#include "engine/render/ViewFrustum.h"
#include "engine/scene/Transform.h"
#include "game/paint/Paintable.h"

namespace {

// The texels along one axis of `size` texels that bilinear reads at coordinates
// low .. high touch: texels floor(x * size - 0.5) and the next, one more each side
// for rounding, clamped to the texture, as first .. last.
void AxisRead(float low, float high, int size, int& first, int& last) {
  const float scale = static_cast<float>(size), top = static_cast<float>(size - 1);
  // Clamping happens before the cast, so far-off coordinates cannot overflow the int. With size 96
  // and low = high = 0.5, the filter touches texels 47 and 48, and the result is 46 to 49.
  first = static_cast<int>(std::clamp(std::floor(low * scale - 1.5f), 0.0f, top));
  last = static_cast<int>(std::clamp(std::ceil(high * scale + 0.5f), 0.0f, top));
}

}  // namespace

engine::TexelRect RoadSegmentRenderer::TexelsRead(engine::vec2 a, engine::vec2 b, engine::vec2 c) {
  const engine::vec2 low = glm::min(a, glm::min(b, c)), high = glm::max(a, glm::max(b, c));
  engine::TexelRect texels;
  AxisRead(low.x, high.x, Paintable::TEXTURE_WIDTH, texels.x0, texels.x1);
  AxisRead(low.y, high.y, Paintable::TEXTURE_HEIGHT, texels.y0, texels.y1);
  // The last texel from AxisRead is inclusive while the rectangle ends one past it, so 46 to 49 is
  // stored as 46 to 50.
  ++texels.x1;
  ++texels.y1;
  return texels;
}

void RoadSegmentRenderer::Render(const engine::RenderView& view) {
  const std::shared_ptr<engine::Mesh>& mesh = GetMesh();
  const engine::Material* road = GetSharedMaterial();
  if (!_paintable.Get()) _paintable = GetComponent<Paintable>();
  const Paintable* paintable = _paintable.Get();
  // UpdateOrder must stay last in this test, since it dereferences the mesh and the Paintable
  // checked before it.
  if (!mesh || !road || !_snowMaterial || !paintable || !UpdateOrder(*mesh, *paintable)) {
    MeshRenderer::Render(view);
    return;
  }
  const glm::mat4 model = GetTransform().GetLocalToWorldMatrix();
  const engine::ViewFrustum frustum(view.projection * view.view);
  const auto inView = [&](std::size_t block) {
    // The block's box carried into the world, as the renderer's own bounds are.
    const engine::Bounds& local = _blocks[block];
    engine::Bounds world;
    for (int corner = 0; corner < 8; ++corner) {
      // Bits 0, 1 and 2 of the corner number pick the x, y and z side. All eight corners are
      // needed because a rotation can make any of them the extreme one.
      const engine::vec3 p(corner & 1 ? local.max.x : local.min.x, corner & 2 ? local.max.y : local.min.y,
                           corner & 4 ? local.max.z : local.min.z);
      const engine::vec3 q = engine::vec3(model * engine::vec4(p, 1.0f));
      world.min = corner == 0 ? q : glm::min(world.min, q);
      world.max = corner == 0 ? q : glm::max(world.max, q);
    }
    return frustum.Intersects(world);
  };
  const auto total = static_cast<std::uint32_t>(_drawMesh.indices.size());
  constexpr std::uint32_t blockIndices = CullBlockTriangles * 3;
  for (int part = 0; part < 2; ++part) {
    const std::size_t blockFrom = part == 0 ? 0 : _iceBlocks, blockTo = part == 0 ? _iceBlocks : _blocks.size();
    const std::uint32_t indexFrom = part == 0 ? 0 : _iceIndexCount, indexTo = part == 0 ? _iceIndexCount : total;
    engine::SubMesh& drawn = _drawMesh.subMeshes[static_cast<std::size_t>(part)];
    // The empty range is stored before the visibility scan, so a part that is skipped reports zero
    // indices instead of the previous draw's range.
    drawn = {indexFrom, 0};
    std::size_t first = blockFrom;
    while (first < blockTo && !inView(first)) ++first;
    if (first == blockTo) continue;
    // This scan needs no further check, as it stops at the latest on the first block, already
    // known to be in view. Hidden blocks between the two ends are still drawn, which keeps the
    // part in one call.
    std::size_t last = blockTo - 1;
    while (last > first && !inView(last)) --last;
    const auto start = indexFrom + static_cast<std::uint32_t>(first - blockFrom) * blockIndices;
    // A part's last block may be short, hence the limit. With 120 ice indices in blocks of 48,
    // blocks 1 and 2 give start 48 and end 120 rather than 144.
    const auto end = std::min(indexFrom + static_cast<std::uint32_t>(last + 1 - blockFrom) * blockIndices, indexTo);
    drawn = {start, end - start};
    engine::Graphics::DrawMesh(_drawMesh, model, part == 0 ? *road : *_snowMaterial, part, -1, GetOverrides(),
                               view.globals);
  }
}

void RoadSegmentRenderer::Prepare() {
  if (!_paintable.Get()) _paintable = GetComponent<Paintable>();
  if (GetMesh() && _paintable.Get()) UpdateOrder(*GetMesh(), *_paintable);
}

void RoadSegmentRenderer::CopyMesh(const engine::Mesh& mesh) {
  _drawMesh.positions = mesh.positions;
  _drawMesh.normals = mesh.normals;
  _drawMesh.uvs = mesh.uvs;
  _drawMesh.colors = mesh.colors;
  _drawMesh.indices.clear();
  _drawMesh.subMeshes.assign(2, engine::SubMesh{});
  _iceIndexCount = 0;
  _orderChanges = 0;
  _reads.clear();
  _readsIce.clear();
  _blocks.clear();
  _iceBlocks = 0;
  // Sub-meshes of their own, or triangles without texture coordinates, are not
  // split: such a mesh is drawn whole with the road material.
  const std::size_t vertexCount = mesh.positions.size();
  _usable =
      mesh.subMeshes.empty() && !mesh.indices.empty() && mesh.indices.size() % 3 == 0 && mesh.uvs.size() == vertexCount;
  const std::size_t triangles = _usable ? mesh.indices.size() / 3 : 0;
  // One triangle with a vertex out of range or a coordinate that is not finite rules out the whole
  // mesh. Such a coordinate could not be turned into a texel number.
  for (std::size_t t = 0; t < triangles && _usable; ++t) {
    engine::vec2 uv[3];
    for (std::size_t k = 0; k < 3; ++k) {
      const std::uint32_t vertex = mesh.indices[t * 3 + k];
      _usable = vertex < vertexCount && std::isfinite(mesh.uvs[vertex].x) && std::isfinite(mesh.uvs[vertex].y);
      if (!_usable) break;
      uv[k] = mesh.uvs[vertex];
    }
    if (_usable) _reads.push_back(TexelsRead(uv[0], uv[1], uv[2]));
  }
  if (!_usable) {
    _reads.clear();
    return;
  }
  // Sized once here, so no later change of the order allocates.
  _drawMesh.indices.resize(mesh.indices.size());
  _readsIce.assign(triangles, 0);
  // Each part can end in a partly filled block, hence the two extra: 20 ice and 20 snow triangles
  // need four blocks, and 40 / 16 + 2 is 4.
  _blocks.reserve(triangles / CullBlockTriangles + 2);
}

bool RoadSegmentRenderer::UpdateOrder(const engine::Mesh& mesh, const Paintable& paintable) {
  bool reorder = false;
  if (mesh.GetVersion() != _meshVersion) {
    _meshVersion = mesh.GetVersion();
    CopyMesh(mesh);
    // Resetting the version forces the flags to be worked out again for the new triangles, even if
    // the ice list has not changed.
    _iceVersion = ~std::uint64_t{0};
    // A fresh copy has zeroed indices and flags, so a road without ice would show no flag change
    // and its indices would never be filled in.
    reorder = true;
  }
  if (!_usable) return false;
  if (paintable.GetIceVersion() == _iceVersion) return true;
  _iceVersion = paintable.GetIceVersion();

  const std::size_t triangles = _reads.size();
  for (std::size_t t = 0; t < triangles; ++t) {
    const std::uint8_t ice = paintable.MayHoldIce(_reads[t]) ? 1 : 0;
    reorder = reorder || ice != _readsIce[t];
    _readsIce[t] = ice;
  }
  if (!reorder) return true;

  std::uint32_t* out = _drawMesh.indices.data();
  // Ice triangles are written first, then snow. The ice count is taken between the two passes,
  // from how far the output has advanced.
  for (std::uint8_t part : {std::uint8_t{1}, std::uint8_t{0}}) {
    if (part == 0) _iceIndexCount = static_cast<std::uint32_t>(out - _drawMesh.indices.data());
    for (std::size_t t = 0; t < triangles; ++t)
      if (_readsIce[t] == part) out = std::copy_n(mesh.indices.begin() + static_cast<std::ptrdiff_t>(t * 3), 3, out);
  }
  _drawMesh.MarkChanged();
  ++_orderChanges;
  // The boxes are built from the reordered indices and the ice count, so this must follow both
  // passes.
  UpdateCullBlocks();
  return true;
}

void RoadSegmentRenderer::UpdateCullBlocks() {
  _blocks.clear();
  const auto total = static_cast<std::uint32_t>(_drawMesh.indices.size());
  for (int part = 0; part < 2; ++part) {
    if (part == 1) _iceBlocks = _blocks.size();
    const std::uint32_t from = part == 0 ? 0 : _iceIndexCount, to = part == 0 ? _iceIndexCount : total;
    for (std::uint32_t start = from; start < to; start += CullBlockTriangles * 3) {
      // The box starts inside out, so the first vertex sets both of its corners.
      engine::Bounds box{engine::vec3(1e30f), engine::vec3(-1e30f)};
      for (std::uint32_t i = start; i < std::min(start + CullBlockTriangles * 3, to); ++i) {
        box.min = glm::min(box.min, _drawMesh.positions[_drawMesh.indices[i]]);
        box.max = glm::max(box.max, _drawMesh.positions[_drawMesh.indices[i]]);
      }
      _blocks.push_back(box);
    }
  }
}
