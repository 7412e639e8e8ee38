#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/OverlayVertex.h"
#include "engine/render/PlainQuadFlattener.h"
#include "engine/scene/SceneSystem.h"

namespace engine {

class Texture;

// Screen-space 2D drawing on top of the 3D scene, for the UI.
//
// Any code may queue triangles and quads during a frame (typically a system's
// RenderOverlay hook); they are drawn as if in submission order with alpha
// blending, no depth test and no culling, in the frame loop's Present step (after
// every camera and every RenderOverlay hook), then the queue is emptied. A nullptr
// texture draws plain colour, with a fragment program that reads no texture (the
// cheap case for a software rasterizer). A texture must stay alive until the
// frame's Present step. Without a GL context the queue is emptied without drawing,
// so UI code can run unchanged in a scene that has no renderer.
//
// One draw call per batch of the same texture: a submission joins the latest
// batch of its texture when nothing queued after that batch overlaps it (screen
// boxes of every six vertices, a quad), so the picture is the same as drawing in
// order, with fewer draw calls. Plain-colour batches are flattened before they are
// drawn (PlainQuadFlattener): where their rectangles overlap, each pixel is blended
// once with the colour the layers make together.
//
// Reach it with scene.FindSystem<OverlayRenderer>() (nullptr: nothing is drawn in
// this scene) or scene.GetSystem<OverlayRenderer>().
class OverlayRenderer : public SceneSystem {
 public:
  explicit OverlayRenderer(Scene& scene);
  ~OverlayRenderer() override;

  // Queues triangles: every three vertices form one triangle, any winding.
  void DrawTriangles(std::span<const OverlayVertex> vertices, const Texture* texture = nullptr);
  // Queues one triangle.
  void DrawTriangle(const OverlayVertex& a, const OverlayVertex& b, const OverlayVertex& c,
                    const Texture* texture = nullptr);
  // Queues a quad given by its four corners in pixels, counter-clockwise from the
  // bottom-left; uvRect = (u0, v0, u1, v1) maps onto bottom-left .. top-right.
  void DrawQuad(vec2 bottomLeft, vec2 bottomRight, vec2 topRight, vec2 topLeft, vec4 color,
                const Texture* texture = nullptr, vec4 uvRect = vec4(0.0f, 0.0f, 1.0f, 1.0f));
  // Queues a rectangle from `min` to `max` in pixels, turned by `rotationDegrees`
  // counter-clockwise about `pivot` (pixels; the rectangle's centre when omitted).
  void DrawRect(vec2 min, vec2 max, vec4 color, const Texture* texture = nullptr,
                vec4 uvRect = vec4(0.0f, 0.0f, 1.0f, 1.0f), float rotationDegrees = 0.0f);
  void DrawRect(vec2 min, vec2 max, vec4 color, const Texture* texture, vec4 uvRect, float rotationDegrees, vec2 pivot);

  // Triangles queued so far this frame.
  int GetQueuedTriangleCount() const { return static_cast<int>(_vertices.size() / 3); }
  // Draw calls the queue takes (one per batch).
  int GetQueuedBatchCount() const { return static_cast<int>(_batches.size()); }
  // Draws the queue onto the screen (when a GL context is current) and empties it.
  void Flush();

  void Present() override { Flush(); }

 private:
  // Screen box of queued triangles, pixels.
  struct Box {
    vec2 min;
    vec2 max;
    bool Overlaps(const Box& other) const;
  };
  struct Batch {
    const Texture* texture;
    std::uint32_t vertexCount;
    // Union of its runs' boxes: a quick test before the runs' own.
    Box bounds;
    // Plain colour whose every triangle has one colour at all its corners (set when
    // the batch is ordered): drawn without interpolating the colour.
    bool flatColor = false;
  };
  // One submission: its vertices in `_vertices`, its quads' boxes in `_boxes`
  // and the batch it joined.
  struct Run {
    std::uint32_t batch;
    std::uint32_t firstVertex;
    std::uint32_t vertexCount;
    std::uint32_t firstBox;
    std::uint32_t boxCount;
    Box bounds;
  };
  struct Gpu;

  // The batch a submission joins, given its boxes from `firstBox` on and their
  // union: a new one when it may not move before what was queued after the
  // latest batch of its texture.
  std::uint32_t BatchFor(const Texture* texture, std::uint32_t firstBox, const Box& bounds);
  bool BatchOverlaps(std::uint32_t batch, std::uint32_t firstBox, const Box& bounds) const;
  // `_vertices` regrouped batch after batch into `_ordered`, plain batches flattened;
  // each batch's first vertex in `_firstVertex` and its count of vertices updated.
  void OrderByBatch();
  // Whether every triangle of `_ordered` from `first` on (`count` vertices) has one colour.
  bool OneColorTriangles(std::uint32_t first, std::uint32_t count) const;

  std::vector<OverlayVertex> _vertices;
  std::vector<Run> _runs;
  std::vector<Box> _boxes;
  std::vector<Batch> _batches;
  std::vector<OverlayVertex> _ordered;
  std::vector<std::uint32_t> _firstVertex;
  PlainQuadFlattener _flattener;
  std::unique_ptr<Gpu> _gpu;
};

}  // namespace engine
