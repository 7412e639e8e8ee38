#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineMeshBuilder.h"

namespace engine {

// The spline mesh generator: keeps a road strip mesh for a clip range [from, to] of a
// spline (see SplineMeshBuilder for its layout), in this object's local space, and hands
// it to a mesh collider on the same object. It rebuilds at its creation step, whenever
// a setting changes, and before each frame's after-update step when the spline's points
// or the poses of the spline or this object changed.
class SplineMesh : public Component {
 public:
  // The spline to follow.
  void SetSpline(Ref<Spline> spline);
  Spline* GetSpline() const { return _spline.Get(); }
  // Clip range in percents of the spline.
  void SetClipRange(double from, double to);
  double GetClipFrom() const { return _settings.from; }
  double GetClipTo() const { return _settings.to; }
  // Road width, world units.
  void SetWidth(float width);
  float GetWidth() const { return _settings.width; }
  // Spacing of rows along the road, world units.
  void SetRowLength(float rowLength);
  // Quads across the road.
  void SetColumns(int columns);
  const SplineMeshBuilder::Settings& GetSettings() const { return _settings; }

  // Builds the mesh now.
  void Rebuild();
  // The current mesh (empty until built); shared with renderers and colliders.
  const std::shared_ptr<Mesh>& GetMesh() const { return _mesh; }

  void Awake() override;
  void LateUpdate() override;

 private:
  bool IsStale() const;

  Ref<Spline> _spline;
  SplineMeshBuilder::Settings _settings;
  std::shared_ptr<Mesh> _mesh = std::make_shared<Mesh>();
  std::uint64_t _builtVersion = 0;
  glm::mat4 _builtSplinePose{0.0f};
  glm::mat4 _builtOwnPose{0.0f};
  bool _awoken = false;
};

}  // namespace engine
