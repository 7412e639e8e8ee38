#pragma once

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/spline/Spline.h"
#include "game/camera/CameraFollower.h"

// The camera the race is seen through, on its own object beside the race camera
// rig (CameraFollower). The rig keeps its pose, which is also the frame the
// player's pointer is read in (so races play the same whatever the picture
// shows); this view copies it at the intro and the finish and, while racing,
// rides nearer and lower behind the penguin on the rig's heading (keeping the
// rig's smoothing), looks a little above the penguin and never drops below the
// road next to it nor leaves the space above the road; while the penguin is
// fallen off the road it holds still. The switch into and out of the race framing is blended; a
// level load (the intro) cuts. Runs after the rig's per-frame follow.
class CameraFraming : public engine::Component {
 public:
  // Share of the rig's horizontal distance to the penguin kept while racing (0..1).
  float distanceShare = 0.6f;
  // Height above the penguin while racing, world units.
  float height = 4.5f;
  // While racing the view looks at this point above the penguin, world units.
  float lookHeight = 1.5f;
  // Least height above the penguin while racing, world units (above lookHeight, so
  // the view always looks down at it).
  float leastHeight = 2.5f;
  // Least height above the road point nearest the penguin, world units.
  float roadClearance = 3.0f;
  // While racing, a penguin lower than this above the road point nearest it has
  // fallen off the road (a racing one rides about 2 above): the view holds still
  // until it is back, world units.
  float fallHeight = 0.8f;
  // Farthest the view strays to either side of the road's centre line, world units
  // (the levels' usual half road width).
  float roadCorridor = 6.0f;
  // Seconds the blend between the rig's pose and the race framing takes (to about 95%).
  float blendSeconds = 0.8f;

  // The rig it frames from, the rig's camera (field of view and settings are
  // copied) and the camera this object draws with.
  void SetRig(engine::Ref<CameraFollower> rig, engine::Ref<engine::Camera> rigCamera,
              engine::Ref<engine::SceneObject> target, engine::Ref<engine::Camera> view);

  // The road to stay above; empty: the current level's road spline.
  void SetRoadSpline(engine::Ref<engine::Spline> road) { _road = road; }

  void Start() override;
  void LateUpdate() override;

  // 0: the view shows the rig's pose; 1: the race framing.
  float GetBlend() const { return _blend; }

 private:
  void CopyCameraSettings();

  engine::Ref<CameraFollower> _rig;
  engine::Ref<engine::Camera> _rigCamera;
  engine::Ref<engine::SceneObject> _target;
  engine::Ref<engine::Camera> _view;
  engine::Ref<engine::Spline> _road;
  float _blend = 0.0f;
};
