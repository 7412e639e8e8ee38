#pragma once

#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {
class Scene;
class SceneObject;
class TrailRenderer;
}  // namespace engine

// Builds a penguin's surface effects, which its IsOnIceDetector switches: a pale
// blue ice streak (a trail ribbon on the road behind the penguin) and two sprays of
// snow thrown up and back from either side of the feet.
class SurfaceEffectsFactory {
 public:
  struct Built {
    engine::Ref<engine::TrailRenderer> trail;
    engine::Ref<engine::SceneObject> snowParticle;
    engine::Ref<engine::SceneObject> snowParticle2;
  };

  // Builds the effects under `parent`, whose origin is `groundDepth` units above
  // the road along its local up (the penguin's wheel view). The trail starts
  // disabled and both sprays inactive: the detector turns them on.
  static Built Build(engine::Scene& scene, engine::SceneObject& parent, float groundDepth);
};
