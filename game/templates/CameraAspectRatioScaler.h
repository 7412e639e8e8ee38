#pragma once

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

// Moves a camera nearer or farther (and sideways or up, by zoom factor) to make up
// for screens whose aspect ratio differs from the one the scene was laid out for:
// k = 1 - (reference width / reference height) / aspect, and the camera moves by k
// times the zoom factor along its own axes from its creation position. A screen
// narrower than the reference gives a negative k and moves the camera back.
class CameraAspectRatioScaler : public engine::Component {
 public:
  // Screen size the scene was laid out for, pixels; a zero side turns scaling off.
  void SetReferenceResolution(engine::vec2 resolution) { _referenceResolution = resolution; }
  // Movement per unit of k along own right (x), up (y) and forward (z), world units.
  void SetZoomFactor(engine::vec3 zoomFactor) { _zoomFactor = zoomFactor; }
  // Re-apply every frame (for resizable windows).
  void SetAlwaysUpdate(bool alwaysUpdate) { _alwaysUpdate = alwaysUpdate; }
  // The camera whose aspect is read; the scene's main camera at creation otherwise.
  void SetCamera(engine::Ref<engine::Camera> camera) { _camera = camera; }

  // The k of the current screen, 0 when scaling is off.
  float AspectFactor() const;
  // Moves the camera for the current aspect.
  void Apply();

  void Awake() override;
  void Update() override;

 private:
  engine::vec2 _referenceResolution{0.0f};
  engine::vec3 _zoomFactor{1.0f};
  bool _alwaysUpdate = false;
  engine::Ref<engine::Camera> _camera;
  engine::vec3 _originPosition{0.0f};
};
