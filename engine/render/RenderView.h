#pragma once

#include <glm/glm.hpp>

#include "engine/math/Math.h"

namespace engine {

class Camera;
class MaterialPropertyBlock;

// What a renderer needs to draw itself for one camera.
struct RenderView {
  const Camera* camera = nullptr;
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  // Camera world position and rotation.
  vec3 cameraPosition{0.0f};
  quat cameraRotation{1.0f, 0.0f, 0.0f, 0.0f};
  // Scene-wide shader values: u_View, u_Projection, light, fog, time.
  const MaterialPropertyBlock* globals = nullptr;
};

}  // namespace engine
