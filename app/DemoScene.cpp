/*
 * Builds the demo's objects once; what moves afterwards is driven by their components. The helpers
 * add shapes, trees and the penguin, and share two materials, one for the ground and one for the
 * rest. Trees live in the slope's own frame, while the penguin, ball, crate and camera are placed
 * in world space along the slope's downhill and up directions. The ground and the trees read the
 * same bump function, so they must keep using it in the same frame.
 */
#include "app/DemoScene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "app/DemoSpinner.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/ModelLoader.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/render/TextLabel3D.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

constexpr float kSlopeDegrees = 14.0f;

// Height of the slope's surface bumps at (x, z) in its own frame.
float Bump(float x, float z) {
  // The two waves add up to at most 0.35 + 0.2 = 0.55 units up or down.
  return 0.35f * std::sin(x * 0.45f) * std::cos(z * 0.21f) + 0.2f * std::sin(z * 0.13f + x * 0.1f);
}

// `position` is local to `parent`, so it is a world position when there is none. The mesh is moved
// into an object of its own; the material stays shared between shapes.
SceneObject& AddShape(Scene& scene, const char* name, Mesh mesh, std::shared_ptr<Material> material, vec3 position,
                      Transform* parent = nullptr) {
  SceneObject& object = scene.CreateObject(name, parent);
  object.GetTransform().SetLocalPosition(position);
  object.AddComponent<MeshRenderer>(std::make_shared<Mesh>(std::move(mesh)), std::move(material));
  return object;
}

void AddTree(Scene& scene, Transform& slope, std::shared_ptr<Material> lit, vec3 at, float scale) {
  SceneObject& tree = scene.CreateObject("Tree", &slope);
  // `at` is in the slope's frame. Adding the bump at the same x and z puts the foot of the trunk
  // on the displaced ground.
  tree.GetTransform().SetLocalPosition(at + vec3(0.0f, Bump(at.x, at.z), 0.0f));
  tree.GetTransform().SetLocalScale(vec3(scale));
  AddShape(scene, "Trunk", MeshBuilder::Cylinder(0.25f, 1.2f, 10, vec4(0.42f, 0.27f, 0.16f, 1.0f)), lit,
           vec3(0.0f, 0.6f, 0.0f), &tree.GetTransform());
  // Three cones stacked 0.9 apart, at heights 1.8, 2.7 and 3.6, shrinking from 1.5 to 1.15 to 0.8
  // and getting greener towards the top.
  for (int i = 0; i < 3; ++i)
    AddShape(scene, "Needles",
             MeshBuilder::Cone(1.5f - i * 0.35f, 1.8f, 14, vec4(0.13f, 0.42f + i * 0.06f, 0.25f, 1.0f)), lit,
             vec3(0.0f, 1.8f + i * 0.9f, 0.0f), &tree.GetTransform());
}

void AddPenguin(Scene& scene, std::shared_ptr<Material> lit, vec3 at) {
  SceneObject& penguin = scene.CreateObject("Penguin");
  penguin.GetTransform().SetPosition(at);
  Transform* root = &penguin.GetTransform();
  // The racing penguin's model, its scarf and hat (the "Accent" parts) in red.
  const std::shared_ptr<Model> model = ModelLoader::Load(scene.GetContent(), "models/penguin.gltf", scene.GetLog());
  const std::vector<Ref<SceneObject>> nodes = model->Instantiate(scene, root, lit);
  MaterialPropertyBlock tint;
  tint.SetColor(Shader::PropertyToID("_Color"), vec4(0.9f, 0.2f, 0.25f, 1.0f));
  const int accent = model->FindMaterial("Accent");
  // The instantiated objects are matched to the model's nodes by index. A node without a mesh is
  // skipped, and a model without an "Accent" material (index below 0) gets no tint at all.
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const int mesh = model->nodes[i].mesh;
    if (mesh < 0 || accent < 0) continue;
    const std::vector<int>& used = model->meshes[static_cast<std::size_t>(mesh)].materials;
    if (std::find(used.begin(), used.end(), accent) != used.end())
      if (auto* renderer = nodes[i]->GetComponent<MeshRenderer>()) renderer->SetPropertyBlock(tint);
  }
  // The label hangs under the penguin's root, so it turns with the penguin.
  auto& label = scene.CreateObject("Name", root).AddComponent<TextLabel3D>();
  label.GetTransform().SetLocalPosition(vec3(0.0f, 3.0f, 0.0f));
  label.SetText("Flurry");
  // Dark navy: the label stands against pale sky and snow.
  label.color = vec4(0.06f, 0.09f, 0.2f, 1.0f);
  penguin.AddComponent<DemoSpinner>().degreesPerSecond = 30.0f;
}

}  // namespace

void BuildDemoScene(Scene& scene) {
  Log& log = scene.GetLog();
  auto snow = std::make_shared<Material>(Shader::Load(scene.GetContent(), "Snow", log));
  auto lit = std::make_shared<Material>(Shader::Load(scene.GetContent(), "Standard", log));

  RenderSettings& settings = scene.GetSystem<RenderSettings>();
  settings.fogStart = 30.0f;
  settings.fogEnd = 160.0f;

  SceneObject& sun = scene.CreateObject("Sun");
  sun.GetTransform().SetEulerAngles(vec3(40.0f, -35.0f, 0.0f));
  sun.AddComponent<Light>().intensity = 1.05f;

  // The slope falls away from the camera: its local +z runs downhill.
  SceneObject& slope = scene.CreateObject("Slope");
  slope.GetTransform().SetEulerAngles(vec3(kSlopeDegrees, 0.0f, 0.0f));
  Mesh ground = MeshBuilder::Plane(70.0f, 220.0f, 35, 110, vec4(0.97f, 0.98f, 1.0f, 1.0f));
  // Displace first: the normals and bounds computed next have to describe the bumpy surface, not
  // the flat plane.
  for (vec3& p : ground.positions) p.y += Bump(p.x, p.z);
  ground.RecalculateNormals();
  ground.RecalculateBounds();
  slope.AddComponent<MeshRenderer>(std::make_shared<Mesh>(std::move(ground)), snow);

  // Trees alternate left and right, 11 to 19 units from the middle, which keeps the run clear. For
  // i = 1 the side is +1 and 7 % 9 = 7, so the tree stands at x = 18, z = -49 with scale 1.15.
  for (int i = 0; i < 14; ++i) {
    const float side = i % 2 == 0 ? -1.0f : 1.0f;
    AddTree(scene, slope.GetTransform(), lit, vec3(side * (11.0f + (i * 7 % 9)), 0.0f, -60.0f + i * 11.0f),
            0.9f + (i % 3) * 0.25f);
  }
  // Taken after the slope's rotation is set, since both directions follow from it. A negative
  // multiple of `downhill` is a distance uphill from the slope's origin.
  const vec3 downhill = slope.GetTransform().Forward();
  const vec3 slopeUp = slope.GetTransform().Up();
  AddPenguin(scene, lit, -downhill * 52.0f + slopeUp * 0.1f);

  SceneObject& ball = AddShape(
      scene, "Ball", MeshBuilder::Ellipsoid(vec3(0.8f), 20, 14, vec4(0.2f, 0.55f, 0.95f, 1.0f)), lit, vec3(0.0f));
  // The zero position given to the ball is replaced on the spinner's first update. With a slide of
  // 14 about a point 30 uphill, the ball runs between 44 and 16 uphill.
  auto& spinner = ball.AddComponent<DemoSpinner>();
  spinner.degreesPerSecond = 120.0f;
  spinner.slideLength = 14.0f;
  spinner.origin = -downhill * 30.0f + slopeUp * 0.9f;
  spinner.direction = downhill;
  ball.AddComponent<TrailRenderer>().time = 1.2f;

  AddShape(scene, "Crate", MeshBuilder::Box(vec3(2.0f), vec4(0.85f, 0.35f, 0.25f, 1.0f)), lit,
           -downhill * 40.0f + slopeUp * 1.0f + vec3(-6.0f, 0.0f, 0.0f))
      .GetTransform()
      .SetRotation(Math::Euler(vec3(kSlopeDegrees, 25.0f, 0.0f)));

  SceneObject& cameraObject = scene.CreateObject("Main Camera");
  cameraObject.SetTag("MainCamera");
  auto& camera = cameraObject.AddComponent<Camera>();
  camera.fieldOfView = 60.0f;
  camera.backgroundColor = vec4(0.62f, 0.78f, 0.93f, 1.0f);
  // The camera stands 64 uphill and looks at the point 40 uphill, so the penguin at 52 is in
  // between. The position comes first because LookAt aims from it.
  cameraObject.GetTransform().SetPosition(-downhill * 64.0f + vec3(0.0f, 6.5f, 0.0f));
  cameraObject.GetTransform().LookAt(-downhill * 40.0f);

  // Snow falling round the camera.
  SceneObject& flakes = scene.CreateObject("Snowfall", &cameraObject.GetTransform());
  flakes.GetTransform().SetLocalPosition(vec3(0.0f, 8.0f, 10.0f));
  // Turns the object's +z to point down in the camera's frame, the same sense in which the slope's
  // angle tilts its own +z downhill.
  flakes.GetTransform().SetLocalEulerAngles(vec3(90.0f, 0.0f, 0.0f));
  auto& snowfall = flakes.AddComponent<ParticleSystem>();
  snowfall.emissionRate = 60.0f;
  snowfall.startSpeed = 3.0f;
  snowfall.startLifetime = 4.0f;
  snowfall.startSize = 0.15f;
  snowfall.coneAngle = 60.0f;
}
