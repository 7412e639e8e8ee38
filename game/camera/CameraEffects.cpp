/*
 * Creates three particle emitters as children of the camera object, so they move with the view,
 * and returns references for the code that drives them. The two line effects begin with a zero
 * rate, while the snow emits from the start and is switched through its whole object.
 */
#include "game/camera/CameraEffects.h"

#include "engine/scene/Scene.h"

using engine::vec3;
using engine::vec4;

CameraEffects::Built CameraEffects::Build(engine::SceneObject& cameraObject) {
  engine::Scene& scene = cameraObject.GetScene();
  Built built;
  // Streaks start 40 units ahead and fly back past the lens.
  engine::SceneObject& warpObject = scene.CreateObject("Speed Streaks", &cameraObject.GetTransform());
  warpObject.GetTransform().SetLocalPosition(vec3(0.0f, 0.0f, 40.0f));
  warpObject.GetTransform().SetLocalEulerAngles(vec3(0.0f, 180.0f, 0.0f));
  auto& warp = warpObject.AddComponent<engine::ParticleSystem>();
  warp.emissionRate = 0.0f;
  // With these starting values a streak covers 50 units in its 1 second of life, from 40 ahead to
  // about 10 behind the camera.
  warp.startSpeed = 50.0f;
  warp.startLifetime = 1.0f;
  warp.startSize = 0.09f;
  warp.lengthScale = 0.04f;
  warp.startColor = vec4(1.0f, 1.0f, 1.0f, 0.75f);
  warp.coneAngle = 18.0f;
  warp.maxParticles = 300;
  built.warp = warp;

  // Lines from just ahead that open out past the edges of the view, silent until
  // SpeedLines gives them a rate.
  engine::SceneObject& linesObject = scene.CreateObject("Speed Lines", &cameraObject.GetTransform());
  linesObject.GetTransform().SetLocalPosition(vec3(0.0f, 1.5f, 14.0f));
  linesObject.GetTransform().SetLocalEulerAngles(vec3(0.0f, 180.0f, 0.0f));
  // Speed and lifetime are not set here, unlike for the other two emitters.
  auto& lines = linesObject.AddComponent<engine::ParticleSystem>();
  lines.emissionRate = 0.0f;
  lines.startSize = 0.14f;
  lines.lengthScale = 0.09f;
  lines.startColor = vec4(1.0f, 1.0f, 1.0f, 1.0f);
  lines.coneAngle = 28.0f;
  lines.maxParticles = 120;
  built.lines = lines;

  engine::SceneObject& snowObject = scene.CreateObject("Falling Snow", &cameraObject.GetTransform());
  snowObject.GetTransform().SetLocalPosition(vec3(0.0f, 9.0f, 12.0f));
  // The quarter turn about x aims the emitter downwards.
  snowObject.GetTransform().SetLocalEulerAngles(vec3(90.0f, 0.0f, 0.0f));
  auto& snow = snowObject.AddComponent<engine::ParticleSystem>();
  // At 50 flakes a second living 4 seconds, about 200 are alive at once, well under the cap of
  // 400. Each travels 10 units, from 9 above the camera to about 1 below it.
  snow.emissionRate = 50.0f;
  snow.startSpeed = 2.5f;
  snow.startLifetime = 4.0f;
  snow.startSize = 0.14f;
  snow.coneAngle = 65.0f;
  snow.maxParticles = 400;
  built.snow = snowObject;
  return built;
}
