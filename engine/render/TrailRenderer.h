#pragma once

#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// A ribbon behind a moving object: while emitting, the object's position is
// recorded every frame it has moved at least minVertexDistance; each point lives
// `time` seconds of game time. The ribbon faces the camera, its width and colour
// going from the head (start) to the tail (end). Disabling the component stops
// recording and drawing; Clear() drops the points so the next stretch starts fresh.
class TrailRenderer : public Renderer {
 public:
  // Seconds a point stays.
  float time = 1.0f;
  // Width at the head and at the tail, world units.
  float startWidth = 0.4f;
  float endWidth = 0.0f;
  // Colour at the head and at the tail.
  vec4 startColor{0.85f, 0.95f, 1.0f, 0.8f};
  vec4 endColor{0.85f, 0.95f, 1.0f, 0.0f};
  // Smallest movement that adds a point, world units.
  float minVertexDistance = 0.1f;
  // Whether new points are added.
  bool emitting = true;

  // Removes every point.
  void Clear() { _points.clear(); }
  int GetPositionCount() const { return static_cast<int>(_points.size()); }
  // Recorded position `index` (0 is the oldest).
  vec3 GetPosition(int index) const { return _points[static_cast<std::size_t>(index)].position; }

  void LateUpdate() override;
  Bounds GetBounds() const override;
  void Render(const RenderView& view) override;

 private:
  struct Point {
    vec3 position;
    double time;
  };

  // Oldest first. A vector, not a deque: dropping the oldest moves a few points
  // down but never frees or allocates, so a steady trail allocates nothing.
  std::vector<Point> _points;
  Mesh _mesh;
};

}  // namespace engine
