#pragma once

#include "engine/math/Math.h"
#include "engine/scene/SceneSystem.h"

namespace engine {

// Scene-wide look of the 3D view: ambient light and distance fog. Plain values,
// usable without a GL context (scene.GetSystem<RenderSettings>()).
class RenderSettings : public SceneSystem {
 public:
  explicit RenderSettings(Scene& scene) : SceneSystem(scene) {}

  // Light that reaches every surface, r, g, b in 0..1.
  vec3 ambientColor{0.42f, 0.48f, 0.58f};
  bool fog = true;
  // Colour far surfaces fade to.
  vec3 fogColor{0.78f, 0.86f, 0.94f};
  // Linear fog from fogStart to fogEnd, world units from the camera.
  float fogStart = 40.0f;
  float fogEnd = 220.0f;
};

}  // namespace engine
