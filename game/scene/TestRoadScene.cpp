#include "game/scene/TestRoadScene.h"

#include <memory>
#include <vector>

#include "engine/physics/Layers.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Scene.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineMesh.h"
#include "game/penguin/PenguinDataLoader.h"
#include "game/penguin/PenguinFactory.h"
#include "game/scene/TestRoadCameraFollower.h"
#include "game/scene/TestRoadPointerScript.h"

using engine::vec3;

namespace {

// Control points of the road, world units: a straight start, then long S-bends
// (about 10 units either side, 360 along) falling 8 units per 100, 480 long.
std::vector<engine::SplinePoint> RoadPoints() {
  const vec3 positions[] = {
      {0, 0, 0},         {0, -3.2f, 40},        {6.43f, -6.4f, 80},    {9.85f, -9.6f, 120},   {8.66f, -12.8f, 160},
      {3.42f, -16, 200}, {-3.42f, -19.2f, 240}, {-8.66f, -22.4f, 280}, {-9.85f, -25.6f, 320}, {-6.43f, -28.8f, 360},
      {0, -32, 400},     {6.43f, -35.2f, 440},  {9.85f, -38.4f, 480}};
  std::vector<engine::SplinePoint> points;
  for (const vec3& p : positions) points.push_back({p, engine::Math::Up});
  return points;
}

std::shared_ptr<engine::Material> MaterialOf(engine::Scene& scene, const char* shader) {
  return std::make_shared<engine::Material>(engine::Shader::Load(shader, scene.GetLog()));
}

engine::SplineMesh& AddStrip(engine::Scene& scene, engine::Spline& spline, const char* name, float width, float depth,
                             const char* shader) {
  engine::SceneObject& object = scene.CreateObject(name);
  object.GetTransform().SetPosition(vec3(0.0f, -depth, 0.0f));
  auto& mesh = object.AddComponent<engine::SplineMesh>();
  mesh.SetSpline(spline);
  mesh.SetWidth(width);
  mesh.SetRowLength(2.0f);
  mesh.SetColumns(4);
  object.AddComponent<engine::MeshRenderer>(mesh.GetMesh(), MaterialOf(scene, shader));
  return mesh;
}

}  // namespace

TestRoadScene::Built TestRoadScene::Build(engine::Scene& scene, const Options& options) {
  engine::Scene::ConstructionScope scope(scene);
  Built built;

  engine::SceneObject& sun = scene.CreateObject("Sun");
  sun.GetTransform().SetEulerAngles(vec3(50.0f, -30.0f, 0.0f));
  sun.AddComponent<engine::Light>();

  engine::SceneObject& cameraObject = scene.CreateObject("Main Camera");
  cameraObject.SetTag("MainCamera");
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.fieldOfView = 60.0f;
  built.camera = camera;

  auto& spline = scene.CreateObject("Road Spline").AddComponent<engine::Spline>();
  spline.SetPoints(RoadPoints());
  built.road = spline;

  engine::SplineMesh& road = AddStrip(scene, spline, "Road", RoadWidth, 0.0f, "Road");
  road.GetSceneObject().SetLayer(engine::Layers::Ground);
  road.GetSceneObject().AddComponent<engine::MeshCollider>().sharedMesh = road.GetMesh();
  // Snow fields either side, a little lower and without a collider: a penguin that leaves the road falls.
  AddStrip(scene, spline, "Snow Fields", 80.0f, 0.6f, "Snow");

  PenguinFactory::Options penguinOptions;
  penguinOptions.name = "Player Penguin";
  built.penguin = PenguinFactory::Build(scene, penguinOptions);
  const PenguinParts& penguin = built.penguin;
  PenguinFactory::ApplyTuning(penguin, PenguinDataLoader::LoadNamed(options.tuning, scene.GetLog()));
  penguin.movement->SetRoadSpline(built.road);
  penguin.input->IsInputEnabled = true;
  const engine::SplineSample start = spline.Evaluate(StartPercent);
  penguin.root->GetTransform().SetPositionAndRotation(start.position + start.up * PenguinFactory::FeetDepth,
                                                      engine::Math::LookRotation(start.forward, start.up));

  auto& follower = cameraObject.AddComponent<TestRoadCameraFollower>();
  follower.SetTarget(penguin.movement);

  if (options.scriptedPointer) {
    built.pointerScript = scene.CreateObject("Scripted Finger").AddComponent<TestRoadPointerScript>();
  }
  return built;
}
