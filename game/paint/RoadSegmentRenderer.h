#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/render/CpuTexels.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

class Paintable;

// Draws a road segment's mesh with two programs: the shared road material for the
// triangles that may read a mask texel holding ice (see Paintable::MayHoldIce), and
// the snow-only material for the rest, which gives the very same colour as the road
// material on a clear mask for much less work per pixel. A triangle is judged by
// every texel its texture coordinates can read, rows and columns, so the ice trails
// down the middle of the road leave its sides to the cheap program.
//
// A copy of the mesh lists the triangles that may read ice first, then the others,
// each part in the mesh's own order, and each part is drawn in one call: a segment
// costs at most two. The stretch of a part at either end that lies out of the
// camera's view is left out of its call. The order is worked out again whenever the
// segment's ice list or its mesh changed, so the first stroke into a texel shows in
// the frame it is painted in, and it is sent to the GPU again only when a triangle
// changed sides. Without a snow material or a Paintable, or for a mesh without
// texture coordinates or with sub-meshes of its own, the whole segment is drawn with
// the road material.
class RoadSegmentRenderer : public engine::MeshRenderer {
 public:
  // Consecutive drawn triangles whose common box decides whether they are in view.
  static constexpr std::uint32_t CullBlockTriangles = 16;

  using engine::MeshRenderer::MeshRenderer;

  // The snow-only material: the road material's values with the snow-only shader.
  void SetSnowMaterial(std::shared_ptr<engine::Material> material) { _snowMaterial = std::move(material); }
  const std::shared_ptr<engine::Material>& GetSnowMaterial() const { return _snowMaterial; }

  // The mesh's triangles as the latest draw ordered them (indices into the mesh's
  // vertices): the first GetIceIndexCount() indices are drawn with the road
  // material, the rest with the snow-only one. Empty when the segment is drawn whole.
  const std::vector<std::uint32_t>& GetDrawIndices() const { return _drawMesh.indices; }
  std::uint32_t GetIceIndexCount() const { return _iceIndexCount; }
  // The range of GetDrawIndices() the latest draw gave part 0 (ice) or 1 (snow):
  // the part less the stretch out of view at either end; none when all of it was.
  engine::SubMesh GetDrawnPart(int part) const { return _drawMesh.GetSubMesh(part); }
  // How often the drawn order changed since the mesh did (each change is sent to the GPU).
  std::uint64_t GetOrderChanges() const { return _orderChanges; }

  // The mask texels (of a Paintable::TEXTURE_WIDTH x TEXTURE_HEIGHT mask) that a
  // bilinear read anywhere inside the triangle with texture coordinates a, b, c can
  // touch: its box of coordinates, a texel each side for the filter and one more for
  // rounding, clamped to the mask (a clamped read beyond the edge takes the edge).
  static engine::TexelRect TexelsRead(engine::vec2 a, engine::vec2 b, engine::vec2 c);

  void Render(const engine::RenderView& view) override;
  // Works out the order for the mesh and ice list as they are now, making the copy
  // of the mesh and its buffers: called at level load, so that a segment coming
  // into view mid-race allocates nothing.
  void Prepare();

 private:
  bool UpdateOrder(const engine::Mesh& mesh, const Paintable& paintable);
  void CopyMesh(const engine::Mesh& mesh);
  void UpdateCullBlocks();

  std::shared_ptr<engine::Material> _snowMaterial;
  engine::Ref<Paintable> _paintable;
  // A copy of the mesh in the drawn order; its two sub-meshes are set per draw.
  engine::Mesh _drawMesh;
  std::uint32_t _iceIndexCount = 0;
  // Per triangle of the mesh: the texels it reads and whether it may read ice.
  std::vector<engine::TexelRect> _reads;
  std::vector<std::uint8_t> _readsIce;
  // Boxes (in the mesh's own space) of CullBlockTriangles drawn triangles each: the
  // ice part's blocks first, then the snow part's, none straddling the two.
  std::vector<engine::Bounds> _blocks;
  std::size_t _iceBlocks = 0;
  std::uint64_t _meshVersion = 0;
  std::uint64_t _iceVersion = ~std::uint64_t{0};
  std::uint64_t _orderChanges = 0;
  bool _usable = false;
};
