#pragma once

#include "engine/core/Object.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Scene;
}

// The far world of a race scene: the sky dome with its clouds and the mountain and
// hill rings, hung round the main camera (FollowCamera), and the fog that melts the
// distance into the sky's horizon colour (the scene's RenderSettings).
class WorldBackdrop {
 public:
  // Fog colour and sky horizon (r, g, b in 0..1) and the fog's distances, world units.
  static constexpr engine::vec3 HorizonColor{0.8f, 0.88f, 0.97f};
  // The sky's colour overhead (the sky material's _ZenithColor).
  static constexpr engine::vec4 ZenithColor{0.3f, 0.55f, 0.88f, 1.0f};
  static constexpr float FogStart = 50.0f;
  static constexpr float FogEnd = 330.0f;

  struct Built {
    engine::Ref<engine::SceneObject> root;
    engine::Ref<engine::SceneObject> sky;
    engine::Ref<engine::SceneObject> mountains;
  };

  static Built Build(engine::Scene& scene);
};
