#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

class Paintable;

// Draws a road segment's mesh with two programs: the shared road material where
// the triangles read mask rows that may hold ice (see Paintable::MayHoldIce), and
// the snow-only material everywhere else, which gives the very same colour as the
// road material on a clear mask for much less work per pixel. The segment's rows
// are split into at most MaxRuns runs of consecutive triangles (when there are
// more, the shortest snow runs are drawn as ice), and runs out of the camera's
// view are skipped, so a segment costs at most that many draw calls. The runs are
// worked out again whenever the segment's ice rows or its mesh changed, so the
// first stroke into a row shows in the frame it is painted in. Without a snow
// material or a Paintable, or for a mesh without texture coordinates or with
// sub-meshes of its own, the whole segment is drawn with the road material.
class RoadSegmentRenderer : public engine::MeshRenderer {
 public:
  // Most runs a segment is drawn in.
  static constexpr int MaxRuns = 2;

  using engine::MeshRenderer::MeshRenderer;

  // The snow-only material: the road material's values with the snow-only shader.
  void SetSnowMaterial(std::shared_ptr<engine::Material> material) { _snowMaterial = std::move(material); }
  const std::shared_ptr<engine::Material>& GetSnowMaterial() const { return _snowMaterial; }

  // The runs of the latest draw, in index order: index ranges and whether each was
  // drawn with the road material (true) or the snow-only one.
  const std::vector<engine::SubMesh>& GetRuns() const { return _runMesh.subMeshes; }
  bool IsIceRun(int run) const { return _runIsIce[static_cast<std::size_t>(run)]; }

  void Render(const engine::RenderView& view) override;
  // Works out the runs for the mesh and ice rows as they are now, making the copy
  // of the mesh and its buffers: called at level load, so that a segment coming
  // into view mid-race allocates nothing.
  void Prepare();

 private:
  bool UpdateRuns(const engine::Mesh& mesh, const Paintable& paintable);

  std::shared_ptr<engine::Material> _snowMaterial;
  engine::Ref<Paintable> _paintable;
  // A copy of the mesh whose sub-meshes are the runs.
  engine::Mesh _runMesh;
  std::vector<bool> _runIsIce;
  // Each run's box in the mesh's own space: a run out of the view is not drawn.
  std::vector<engine::Bounds> _runBounds;
  // Per triangle: the first and last mask rows its pixels read.
  std::vector<std::int16_t> _firstRow, _lastRow;
  std::uint64_t _meshVersion = 0;
  std::uint64_t _iceRowsVersion = ~std::uint64_t{0};
  bool _rowsUsable = false;
};
