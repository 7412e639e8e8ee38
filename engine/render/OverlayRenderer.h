#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/SceneSystem.h"

namespace engine {

class Texture;

// One corner of an overlay triangle.
struct OverlayVertex {
  // Screen position in pixels from the bottom-left corner of the screen.
  vec2 position{0.0f};
  // Texture coordinate; (0, 0) is the bottom-left of the texture.
  vec2 uv{0.0f};
  // Colour (r, g, b, a in 0..1), multiplied with the texel.
  vec4 color{1.0f};
};

// Screen-space 2D drawing on top of the 3D scene, for the UI.
//
// Any code may queue triangles and quads during a frame (typically a system's
// RenderOverlay hook); they are drawn in submission order with alpha blending,
// no depth test and no culling, in the frame loop's Present step (after every
// camera and every RenderOverlay hook), then the queue is emptied. A nullptr
// texture draws plain colour (a white texel). A texture must stay alive until the
// frame's Present step. Without a GL context the queue is emptied without drawing,
// so UI code can run unchanged in a scene that has no renderer.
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
  // Draws the queue onto the screen (when a GL context is current) and empties it.
  void Flush();

  void Present() override { Flush(); }

 private:
  struct Batch {
    const Texture* texture;
    std::uint32_t firstVertex;
    std::uint32_t vertexCount;
  };
  struct Gpu;

  Batch& BatchFor(const Texture* texture);

  std::vector<OverlayVertex> _vertices;
  std::vector<Batch> _batches;
  std::unique_ptr<Gpu> _gpu;
};

}  // namespace engine
