/*
 * Turns an object by frame time and, given a slide length, places it from the clock.
 */
#include "app/DemoSpinner.h"

#include <cmath>

#include "engine/scene/Scene.h"

void DemoSpinner::Update() {
  engine::Scene& scene = GetScene();
  GetTransform().Rotate(engine::vec3(0.0f, degreesPerSecond * scene.GetTime().deltaTime, 0.0f));
  if (slideLength > 0.0f) {
    const float t = static_cast<float>(scene.GetTime().time);
    // Set outright rather than accumulated, so the path does not depend on frame rate.
    GetTransform().SetPosition(origin + direction * (std::sin(t * 0.6f) * slideLength) +
                               engine::vec3(std::sin(t * 1.7f) * 3.0f, 0.0f, 0.0f));
  }
}
