#include "game/scene/TestRoadScene.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineMesh.h"
#include "engine/ui/TextLabel.h"
#include "game/audio/PenguinSoundController.h"
#include "game/audio/SoundManager.h"
#include "game/paint/LevelMaskPattern.h"
#include "game/paint/PaintManager.h"
#include "game/paint/RoadMeshPlacer.h"
#include "game/paint/RoadSegmentTemplate.h"
#include "game/penguin/PenguinDataLoader.h"
#include "game/penguin/PenguinFactory.h"
#include "game/scene/ContentNotice.h"
#include "game/scene/TestRoadCameraFollower.h"
#include "game/scene/TestRoadPointerScript.h"
#include "game/scene/TestRoadRestarter.h"
#include "game/world/SceneryKit.h"
#include "game/world/SceneryLibrary.h"

using engine::vec3;
using engine::vec4;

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

// The ice the road starts with: a few stretches on some of its segments.
std::vector<std::shared_ptr<engine::Texture2D>> LevelMasks() {
  using Stretch = LevelMaskPattern::IceStretch;
  const std::vector<Stretch> stretches[TestRoadScene::SegmentCount] = {
      {},
      {{0.12f, 0.42f, 0.3f, 0.6f}},
      {{0.55f, 0.88f, 0.15f, 0.45f}, {0.3f, 0.7f, 0.8f, 1.0f}},
      {{0.3f, 0.7f, 0.0f, 0.12f}, {0.1f, 0.35f, 0.5f, 0.75f}},
  };
  std::vector<std::shared_ptr<engine::Texture2D>> masks;
  for (const std::vector<Stretch>& segment : stretches) masks.push_back(LevelMaskPattern::Texture(segment));
  return masks;
}

std::shared_ptr<engine::Material> MaterialOf(engine::Scene& scene, const char* shader) {
  return std::make_shared<engine::Material>(engine::Shader::Load(scene.GetContent(), shader, scene.GetLog()));
}

// A strip mesh along `spline` (it lies on the spline wherever its own object stands).
engine::SplineMesh& AddStrip(engine::Scene& scene, engine::Spline& spline, const char* name, float width,
                             const char* shader, vec4 color) {
  engine::SceneObject& object = scene.CreateObject(name);
  auto& mesh = object.AddComponent<engine::SplineMesh>();
  mesh.SetSpline(spline);
  mesh.SetWidth(width);
  mesh.SetRowLength(2.0f);
  mesh.SetColumns(4);
  std::shared_ptr<engine::Material> material = MaterialOf(scene, shader);
  material->SetColor(engine::Shader::PropertyToID("_Color"), color);
  object.AddComponent<engine::MeshRenderer>(mesh.GetMesh(), material);
  return mesh;
}

// Marker poles along both road edges, every 20 units, so bends and speed show,
// red on the left and blue on the right. Merged into one mesh per stretch of
// road, so they cost a few draw calls and the stretches out of view none.
void AddEdgePoles(engine::Scene& scene, const engine::Spline& spline) {
  const std::shared_ptr<engine::Material> material = MaterialOf(scene, "Standard");
  const engine::Model& poles = scene.GetSystem<SceneryLibrary>().Get("edge_pole");
  const int left = std::max(0, poles.FindNode("PoleLeft"));
  const int right = std::max(0, poles.FindNode("PoleRight"));
  const float length = spline.CalculateLength();
  const int count = static_cast<int>(length / 20.0f);
  constexpr int kPolesPerStretch = 5;
  engine::Mesh stretch, noShadows;
  for (int i = 0; i <= count; ++i) {
    const engine::SplineSample s = spline.Evaluate(static_cast<double>(i) / count);
    for (float side : {-1.0f, 1.0f}) {
      const vec3 foot = s.position + s.Right() * side * (TestRoadScene::RoadWidth / 2 + 1.0f);
      SceneryKit::AddRoot(poles, side < 0.0f ? left : right, glm::translate(glm::mat4(1.0f), foot), stretch, noShadows);
    }
    if (i % kPolesPerStretch == kPolesPerStretch - 1 || i == count) {
      stretch.RecalculateBounds();
      engine::SceneObject& object = scene.CreateObject("Poles");
      object.AddComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(std::move(stretch)), material)
          .frustumCulling = true;
      stretch = engine::Mesh();
    }
  }
}

}  // namespace

TestRoadScene::Built TestRoadScene::Build(engine::Scene& scene, const Options& options) {
  engine::Scene::ConstructionScope scope(scene);
  Built built;
  // The race runs at 60 frames per second; in a window without vsync this keeps the pace.
  scene.GetTimeSettings().targetFrameRate = 60;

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

  scene.CreateObject("Paint Manager").AddComponent<PaintManager>();
  auto& road = scene.CreateObject("Road").AddComponent<RoadMeshPlacer>();
  RoadSegmentSettings segment;
  segment.width = RoadWidth;
  road.SetRoadSpline(built.road);
  road.SetRoadMeshTemplate(MakeRoadSegmentTemplate(scene, segment));
  road.SetLevelTextures(LevelMasks());
  road.SetSampleCount(SegmentCount);
  road.PlaceRoadMeshes();
  road.LoadLevelTextures();
  built.roadMeshes = road;
  // Snow fields either side, a little lower and without a collider: a penguin that leaves the road falls.
  engine::SceneObject& fieldLine = scene.CreateObject("Snow Field Spline");
  fieldLine.GetTransform().SetPosition(vec3(0.0f, -0.6f, 0.0f));
  auto& fieldSpline = fieldLine.AddComponent<engine::Spline>();
  fieldSpline.SetPoints(RoadPoints());
  AddStrip(scene, fieldSpline, "Snow Fields", 80.0f, "Snow", vec4(0.86f, 0.9f, 0.97f, 1.0f));
  AddEdgePoles(scene, spline);

  auto& sound = scene.CreateObject("Sound").AddComponent<SoundManager>();
  sound.SetStartMusic(SoundCue::MusicRace);
  built.sound = sound;

  PenguinFactory::Options penguinOptions;
  penguinOptions.name = "Player Penguin";
  penguinOptions.displayName = "You";
  built.penguin = PenguinFactory::Build(scene, penguinOptions);
  const PenguinParts& penguin = built.penguin;
  // A broken tuning file leaves defaults that may not move the penguin at all:
  // the player sees that on screen, not only in the log.
  const std::size_t errorsBefore = scene.GetLog().ErrorCount();
  PenguinFactory::ApplyTuning(penguin,
                              PenguinDataLoader::LoadNamed(scene.GetContent(), options.tuning, scene.GetLog()));
  if (scene.GetLog().ErrorCount() > errorsBefore)
    built.contentNotice = &ContentNotice::Show(scene, "Broken game file: penguins/" + std::string(options.tuning) +
                                                          ".json\nDefault tuning in use; the log says why.");
  penguin.movement->SetRoadSpline(built.road);
  penguin.input->IsInputEnabled = true;
  TestRoadRestarter::PlaceAtStart(spline, penguin);
  auto& penguinSound = penguin.root->AddComponent<PenguinSoundController>();
  penguinSound.Setup(penguin);
  built.penguinSound = penguinSound;
  scene.CreateObject("Restarter").AddComponent<TestRoadRestarter>().Setup(built.road, built.roadMeshes, penguin);

  auto& follower = cameraObject.AddComponent<TestRoadCameraFollower>();
  follower.SetTarget(penguin.movement);

  if (options.scriptedPointer) {
    built.pointerScript = scene.CreateObject("Scripted Finger").AddComponent<TestRoadPointerScript>();
  }
  return built;
}
