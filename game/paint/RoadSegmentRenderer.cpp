#include "game/paint/RoadSegmentRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/Graphics.h"
#include "engine/render/RenderView.h"
#include "engine/render/ViewFrustum.h"
#include "engine/scene/Transform.h"
#include "game/paint/Paintable.h"

void RoadSegmentRenderer::Render(const engine::RenderView& view) {
  const std::shared_ptr<engine::Mesh>& mesh = GetMesh();
  const engine::Material* road = GetSharedMaterial();
  if (!_paintable.Get()) _paintable = GetComponent<Paintable>();
  const Paintable* paintable = _paintable.Get();
  if (!mesh || !road || !_snowMaterial || !paintable || !UpdateRuns(*mesh, *paintable)) {
    MeshRenderer::Render(view);
    return;
  }
  const glm::mat4 model = GetTransform().GetLocalToWorldMatrix();
  const engine::ViewFrustum frustum(view.projection * view.view);
  const int runs = static_cast<int>(_runMesh.subMeshes.size());
  for (int i = 0; i < runs; ++i) {
    // The run's box carried into the world, as the renderer's own bounds are.
    const engine::Bounds& local = _runBounds[static_cast<std::size_t>(i)];
    engine::Bounds world;
    for (int corner = 0; corner < 8; ++corner) {
      const engine::vec3 p(corner & 1 ? local.max.x : local.min.x, corner & 2 ? local.max.y : local.min.y,
                           corner & 4 ? local.max.z : local.min.z);
      const engine::vec3 q = engine::vec3(model * engine::vec4(p, 1.0f));
      world.min = corner == 0 ? q : glm::min(world.min, q);
      world.max = corner == 0 ? q : glm::max(world.max, q);
    }
    if (!frustum.Intersects(world)) continue;
    engine::Graphics::DrawMesh(_runMesh, model, IsIceRun(i) ? *road : *_snowMaterial, i, -1, GetOverrides(),
                               view.globals);
  }
}

void RoadSegmentRenderer::Prepare() {
  if (!_paintable.Get()) _paintable = GetComponent<Paintable>();
  if (GetMesh() && _paintable.Get()) UpdateRuns(*GetMesh(), *_paintable);
}

bool RoadSegmentRenderer::UpdateRuns(const engine::Mesh& mesh, const Paintable& paintable) {
  constexpr int height = Paintable::TEXTURE_HEIGHT;
  if (mesh.GetVersion() != _meshVersion) {
    _meshVersion = mesh.GetVersion();
    _iceRowsVersion = ~std::uint64_t{0};
    _runMesh.positions = mesh.positions;
    _runMesh.normals = mesh.normals;
    _runMesh.uvs = mesh.uvs;
    _runMesh.colors = mesh.colors;
    _runMesh.indices = mesh.indices;
    _runMesh.subMeshes.clear();
    _runIsIce.clear();
    _runMesh.MarkChanged();
    // Sub-meshes of their own, or triangles without texture coordinates, are not
    // split: such a mesh is drawn whole with the road material.
    const std::size_t vertexCount = mesh.positions.size();
    _rowsUsable = mesh.subMeshes.empty() && !mesh.indices.empty() && mesh.indices.size() % 3 == 0 &&
                  mesh.uvs.size() == vertexCount;
    const std::size_t triangles = _rowsUsable ? mesh.indices.size() / 3 : 0;
    _firstRow.assign(triangles, 0);
    _lastRow.assign(triangles, 0);
    // Room for a run per triangle, so no later split allocates.
    _runMesh.subMeshes.reserve(triangles);
    _runIsIce.reserve(triangles);
    _runBounds.reserve(triangles);
    for (std::size_t t = 0; t < triangles && _rowsUsable; ++t) {
      float vLow = 1e30f, vHigh = -1e30f;
      for (std::size_t k = 0; k < 3; ++k) {
        const std::uint32_t vertex = mesh.indices[t * 3 + k];
        if (vertex >= vertexCount || !std::isfinite(mesh.uvs[vertex].y)) {
          _rowsUsable = false;
          break;
        }
        vLow = std::min(vLow, mesh.uvs[vertex].y);
        vHigh = std::max(vHigh, mesh.uvs[vertex].y);
      }
      // Bilinear filtering reads the rows whose centres lie within one row of the
      // texture coordinate; one more each side leaves room for rounding.
      const float first = std::clamp(std::floor(vLow * height - 1.5f), 0.0f, static_cast<float>(height - 1));
      const float last = std::clamp(std::ceil(vHigh * height + 0.5f), 0.0f, static_cast<float>(height - 1));
      _firstRow[t] = static_cast<std::int16_t>(first);
      _lastRow[t] = static_cast<std::int16_t>(last);
    }
  }
  if (!_rowsUsable) return false;
  if (paintable.GetIceRowsVersion() == _iceRowsVersion) return true;
  _iceRowsVersion = paintable.GetIceRowsVersion();

  // iceBelow[r]: how many of the rows below r may hold ice.
  std::array<int, height + 1> iceBelow{};
  for (int row = 0; row < height; ++row) iceBelow[row + 1] = iceBelow[row] + (paintable.MayHoldIce(row) ? 1 : 0);

  // Runs of consecutive triangles of one kind. While there are more than MaxRuns,
  // the shortest snow run is drawn as ice (right for any pixel) with the ice runs
  // next to it.
  std::vector<engine::SubMesh>& runs = _runMesh.subMeshes;
  runs.clear();
  _runIsIce.clear();
  const std::size_t triangles = _firstRow.size();
  for (std::size_t t = 0; t < triangles; ++t) {
    const bool ice = iceBelow[_lastRow[t] + 1] - iceBelow[_firstRow[t]] > 0;
    if (!runs.empty() && _runIsIce.back() == ice) {
      runs.back().indexCount += 3;
    } else {
      runs.push_back({static_cast<std::uint32_t>(t * 3), 3});
      _runIsIce.push_back(ice);
    }
  }
  while (runs.size() > MaxRuns) {
    // Runs alternate, so with more than one run there is a snow run, and one of
    // its neighbours is ice: the shortest snow run joins its neighbours.
    std::size_t shortest = runs.size();
    for (std::size_t i = 0; i < runs.size(); ++i)
      if (!_runIsIce[i] && (shortest == runs.size() || runs[i].indexCount < runs[shortest].indexCount)) shortest = i;
    const std::size_t first = shortest == 0 ? 0 : shortest - 1;
    const std::size_t last = std::min(shortest + 1, runs.size() - 1);
    std::uint32_t count = 0;
    for (std::size_t i = first; i <= last; ++i) count += runs[i].indexCount;
    runs[first] = {runs[first].indexStart, count};
    _runIsIce[first] = true;
    const auto from = static_cast<std::ptrdiff_t>(first + 1), to = static_cast<std::ptrdiff_t>(last + 1);
    runs.erase(runs.begin() + from, runs.begin() + to);
    _runIsIce.erase(_runIsIce.begin() + from, _runIsIce.begin() + to);
  }
  _runBounds.clear();
  for (const engine::SubMesh& run : runs) {
    engine::Bounds box{engine::vec3(1e30f), engine::vec3(-1e30f)};
    for (std::uint32_t i = run.indexStart; i < run.indexStart + run.indexCount; ++i) {
      box.min = glm::min(box.min, mesh.positions[mesh.indices[i]]);
      box.max = glm::max(box.max, mesh.positions[mesh.indices[i]]);
    }
    _runBounds.push_back(box);
  }
  return true;
}
