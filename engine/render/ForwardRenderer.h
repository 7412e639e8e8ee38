#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/MaterialPropertyBlock.h"
#include "engine/scene/SceneSystem.h"

namespace engine {

class Camera;
class Light;
class Renderer;

// Draws the scene's renderers for every active camera (in depth order) with one
// sun (the first active Light, else a default sun), ambient light and fog from
// RenderSettings; opaque renderers first, near to far, then transparent ones
// back to front.
// Polls the pending GPU read-backs once per frame. Created by whoever made a GL
// context (the app, a test); a scene without it runs all game logic unchanged.
class ForwardRenderer : public SceneSystem {
 public:
  explicit ForwardRenderer(Scene& scene);

  void Render() override;
  void EndOfFrame() override;

  // Renderers drawn in the last frame, over every camera.
  int GetDrawnRendererCount() const { return _drawn; }
  // GL draw calls of the last whole frame, from one end of frame to the next: every
  // camera, the overlay, paint copies and read-back copies (0 without a GL context).
  int GetDrawCallCount() const { return _drawCalls; }

  // Draws the scene for one camera now.
  void RenderCamera(Camera& camera);

 private:
  void BuildGlobals(Camera& camera);

  // Render queues from here on are transparent: sorted far to near.
  static constexpr int kTransparentQueue = 2500;
  // What the draw order is sorted by: render queue, sorting order (transparent
  // only), distance (opaque: near first; transparent: far first), list order.
  struct DrawKey {
    int queue;
    int sortingOrder;
    float distance;
    std::uint32_t index;
  };

  MaterialPropertyBlock _globals;
  // Reused every frame so finding and sorting allocate nothing once grown.
  std::vector<Renderer*> _visible;
  std::vector<Renderer*> _sorted;
  std::vector<DrawKey> _order;
  std::vector<Camera*> _cameras;
  std::vector<Light*> _lights;
  int _drawn = 0;
  int _drawCalls = 0;
  std::uint64_t _drawCallTotal = 0;
};

}  // namespace engine
