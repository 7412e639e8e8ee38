#include "game/penguin/PenguinFactory.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/physics/Layers.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/Scene.h"
#include "game/input/MouseInputController.h"
#include "game/paint/SurfaceEffectsFactory.h"

using engine::MeshBuilder;
using engine::SceneObject;
using engine::vec3;
using engine::vec4;

namespace {

const vec4 kBelly{0.96f, 0.97f, 1.0f, 1.0f};
const vec4 kOrange{1.0f, 0.55f, 0.12f, 1.0f};
const vec4 kEye{0.03f, 0.03f, 0.05f, 1.0f};
const vec4 kShadow{0.5f, 0.58f, 0.72f, 1.0f};

glm::mat4 At(vec3 position) {
  return glm::translate(glm::mat4(1.0f), position);
}

SceneObject& CreateChild(engine::Scene& scene, engine::SceneObject& parent, const char* name, vec3 localPosition) {
  SceneObject& object = scene.CreateObject(name, &parent.GetTransform());
  object.GetTransform().SetLocalPosition(localPosition);
  return object;
}

void AddMesh(SceneObject& object, engine::Mesh mesh, const std::shared_ptr<engine::Material>& material) {
  object.AddComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(std::move(mesh)), material);
}

}  // namespace

PenguinParts PenguinFactory::Build(engine::Scene& scene, const Options& options, engine::Transform* parent) {
  engine::Scene::ConstructionScope scope(scene);
  PenguinParts parts;
  SceneObject& root = scene.CreateObject(options.name, parent);
  root.SetLayer(engine::Layers::Character);
  parts.root = root;

  // Road gravity from the suspension holds the penguin down; world gravity would make it creep downhill.
  auto& body = root.AddComponent<engine::RigidBody>();
  body.SetMass(1.0f);
  body.SetUseGravity(false);
  body.SetAngularDrag(0.5f);
  parts.body = body;

  SceneObject& colliderObject = CreateChild(scene, root, "Collider", vec3(0.0f));
  colliderObject.SetTag(options.colliderTag);
  colliderObject.SetLayer(engine::Layers::Character);
  auto& collider = colliderObject.AddComponent<engine::SphereCollider>();
  collider.radius = 0.8f;
  collider.center = vec3(0.0f, -0.8f, 0.0f);
  parts.collider = collider;

  parts.wheel = CreateChild(scene, root, "Wheel", vec3(0.0f));
  parts.wheelView = CreateChild(scene, root, "WheelView", vec3(0.0f));

  parts.input = options.addInput ? options.addInput(root) : root.AddComponent<MouseInputController>();
  parts.slideControl = root.AddComponent<SlideControl>();
  parts.onIceDetector = root.AddComponent<IsOnIceDetector>();
  parts.painter = root.AddComponent<TrailPainter>();
  parts.movement = root.AddComponent<PenguinMovementController>();
  parts.suspension = root.AddComponent<Suspension>();
  parts.keepUpRight = root.AddComponent<RigidbodyKeepUpRight>();
  parts.jumper = root.AddComponent<Jumper>();

  std::shared_ptr<engine::Material> material = options.material;
  if (!material)
    material = std::make_shared<engine::Material>(engine::Shader::Load(scene.GetContent(), "Standard", scene.GetLog()));
  BuildModel(scene, parts, options, material);

  parts.slideControl->SetInputController(parts.input);
  parts.slideControl->SetSensitivity(options.slideSensitivity);

  PenguinMovementController& movement = *parts.movement;
  movement.SetSlideControl(parts.slideControl);
  movement.SetRigidbody(parts.body);
  movement.SetSuspension(parts.suspension);
  movement.SetOnIceDetector(parts.onIceDetector);
  movement.SetCollider(parts.collider);

  Suspension& suspension = *parts.suspension;
  suspension.SetMovementController(parts.movement);
  suspension.SetIsOnIceDetector(parts.onIceDetector);
  suspension.SetRigidBody(parts.body);
  suspension.SetWheel(parts.wheel);
  suspension.SetWheelView(parts.wheelView);
  suspension.SetPainter(parts.painter);

  parts.keepUpRight->SetMovementController(parts.movement);

  Jumper& jumper = *parts.jumper;
  jumper.SetRigidbody(parts.body);
  jumper.SetMovement(parts.movement);
  jumper.SetAnimationController(parts.animation);
  jumper.SetSuspension(parts.suspension);

  TrailPainter& painter = *parts.painter;
  painter.SetMovementController(parts.movement);
  painter.SetView(parts.view);
  painter.SetJumper(parts.jumper);

  const SurfaceEffectsFactory::Built effects =
      SurfaceEffectsFactory::Build(scene, *parts.wheelView, Suspension::RestHeight);
  IsOnIceDetector& detector = *parts.onIceDetector;
  detector.SetTrailPainter(parts.painter);
  detector.SetSuspension(parts.suspension);
  detector.SetTrail(effects.trail);
  detector.SetSnowParticles(effects.snowParticle, effects.snowParticle2);
  return parts;
}

void PenguinFactory::BuildModel(engine::Scene& scene, PenguinParts& parts, const Options& options,
                                const std::shared_ptr<engine::Material>& material) {
  SceneObject& root = *parts.root;
  const vec4 back = options.backColor;

  // A soft disc on the ground under the wheel view's rest point (2 units above the ground).
  SceneObject& shadow = CreateChild(scene, *parts.wheelView, "Shadow", vec3(0.0f, -1.97f, 0.0f));
  AddMesh(shadow, MeshBuilder::Ellipsoid(vec3(0.75f, 0.02f, 0.95f), 16, 4, kShadow), material);

  // The model pivots 1 unit below the root so that, pitched onto its belly, it lies on the road.
  SceneObject& view = CreateChild(scene, root, "View", vec3(0.0f));
  SceneObject& model = CreateChild(scene, view, "Model", vec3(0.0f, -1.0f, -0.5f));
  SceneObject& child = CreateChild(scene, model, "Child", vec3(0.0f, -(FeetDepth - 1.0f), 0.5f));
  SceneObject& nameHolder = CreateChild(scene, view, "NameHolder", vec3(0.0f, 3.0f, 0.0f));
  parts.view = view;
  parts.model = model;
  parts.child = child;
  parts.nameHolder = nameHolder;
  auto& label = CreateChild(scene, nameHolder, "Name", vec3(0.0f)).AddComponent<engine::TextLabel3D>();
  label.characterSize = 0.6f;
  label.color = vec4(0.1f, 0.14f, 0.3f, 1.0f);
  label.SetText(options.displayName);
  parts.nameLabel = label;

  // Body: its pivot is between the feet; the belly faces +z.
  SceneObject& body = CreateChild(scene, child, "Body", vec3(0.0f));
  engine::Mesh torso = MeshBuilder::Ellipsoid(vec3(0.55f, 0.78f, 0.5f), 24, 16, back);
  MeshBuilder::Append(torso, MeshBuilder::Ellipsoid(vec3(0.44f, 0.62f, 0.36f), 20, 14, kBelly),
                      At(vec3(0.0f, -0.08f, 0.17f)));
  SceneObject& torsoObject = CreateChild(scene, body, "Torso", vec3(0.0f, 0.78f, 0.0f));
  AddMesh(torsoObject, std::move(torso), material);

  SceneObject& head = CreateChild(scene, body, "Head", vec3(0.0f, 1.5f, 0.02f));
  engine::Mesh headMesh = MeshBuilder::Ellipsoid(vec3(0.4f, 0.38f, 0.4f), 20, 14, back);
  MeshBuilder::Append(headMesh, MeshBuilder::Ellipsoid(vec3(0.29f, 0.25f, 0.2f), 16, 10, kBelly),
                      At(vec3(0.0f, -0.04f, 0.22f)));
  const glm::mat4 beakPose = glm::rotate(At(vec3(0.0f, -0.06f, 0.5f)), glm::radians(90.0f), vec3(1, 0, 0));
  MeshBuilder::Append(headMesh, MeshBuilder::Cone(0.1f, 0.3f, 12, kOrange), beakPose);
  for (float side : {-1.0f, 1.0f}) {
    MeshBuilder::Append(headMesh, MeshBuilder::Ellipsoid(vec3(0.07f), 10, 6, kBelly),
                        At(vec3(0.14f * side, 0.07f, 0.35f)));
    MeshBuilder::Append(headMesh, MeshBuilder::Ellipsoid(vec3(0.04f), 8, 6, kEye),
                        At(vec3(0.15f * side, 0.075f, 0.4f)));
  }
  AddMesh(head, std::move(headMesh), material);

  const char* flipperNames[] = {"FlipperL", "FlipperR"};
  const char* footNames[] = {"FootL", "FootR"};
  for (int i = 0; i < 2; ++i) {
    const float side = i == 0 ? -1.0f : 1.0f;
    // Flippers hang from the shoulders; feet are pivoted at the heel.
    SceneObject& flipper = CreateChild(scene, body, flipperNames[i], vec3(0.5f * side, 1.08f, 0.0f));
    engine::Mesh flipperMesh = MeshBuilder::Ellipsoid(vec3(0.09f, 0.42f, 0.2f), 12, 10, back);
    engine::Mesh placed;
    MeshBuilder::Append(placed, flipperMesh, At(vec3(0.06f * side, -0.38f, 0.0f)));
    AddMesh(flipper, std::move(placed), material);

    SceneObject& foot = CreateChild(scene, body, footNames[i], vec3(0.22f * side, 0.04f, 0.05f));
    engine::Mesh footMesh;
    MeshBuilder::Append(footMesh, MeshBuilder::Ellipsoid(vec3(0.15f, 0.05f, 0.26f), 12, 6, kOrange),
                        At(vec3(0.0f, 0.0f, 0.14f)));
    AddMesh(foot, std::move(footMesh), material);
  }

  auto& animator = model.AddComponent<engine::Animator>();
  animator.LoadController(options.animatorController);
  parts.animator = animator;

  auto& animation = model.AddComponent<PenguinAnimationController>();
  animation.SetView(parts.view);
  animation.SetChild(parts.child);
  animation.SetNameHolder(parts.nameHolder);
  animation.SetAnimator(parts.animator);
  parts.animation = animation;
}

void PenguinFactory::ApplyTuning(const PenguinParts& parts, const PenguinData& data) {
  if (parts.movement) parts.movement->SetMovementData(data);
  if (parts.suspension) parts.suspension->SetSuspensionAndGravityData(data);
  if (parts.keepUpRight) parts.keepUpRight->SetKeepUpRightData(data);
}
