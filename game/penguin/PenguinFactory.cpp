#include "game/penguin/PenguinFactory.h"

#include <algorithm>
#include <vector>

#include "engine/physics/Layers.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/ModelLoader.h"
#include "engine/render/Shader.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/Scene.h"
#include "game/input/MouseInputController.h"
#include "game/paint/SurfaceEffectsFactory.h"
#include "game/world/BlobShadow.h"

using engine::MeshBuilder;
using engine::SceneObject;
using engine::vec3;
using engine::vec4;

namespace {

const vec4 kShadow{0.5f, 0.58f, 0.72f, 1.0f};

// The parent is given at creation, so the position is relative to it; a zero vector puts the child
// on the parent's pivot.
SceneObject& CreateChild(engine::Scene& scene, engine::SceneObject& parent, const char* name, vec3 localPosition) {
  SceneObject& object = scene.CreateObject(name, &parent.GetTransform());
  object.GetTransform().SetLocalPosition(localPosition);
  return object;
}

}  // namespace

PenguinParts PenguinFactory::Build(engine::Scene& scene, const Options& options, engine::Transform* parent) {
  // Lives until Build returns, so it spans the wiring as well as the creation of the components.
  engine::Scene::ConstructionScope scope(scene);
  PenguinParts parts;
  SceneObject& root = scene.CreateObject(options.name, parent);
  root.SetLayer(engine::Layers::Character);
  parts.root = root;

  // Road gravity from the suspension holds the penguin down; world gravity would make it creep downhill.
  auto& body = root.AddComponent<engine::RigidBody>();
  // At mass 1 a force and the acceleration it causes have the same number.
  body.SetMass(1.0f);
  body.SetUseGravity(false);
  body.SetAngularDrag(0.5f);
  parts.body = body;

  // The collider has its own object so that it can carry a tag of its own, while sharing the
  // root's layer.
  SceneObject& colliderObject = CreateChild(scene, root, "Collider", vec3(0.0f));
  colliderObject.SetTag(options.colliderTag);
  colliderObject.SetLayer(engine::Layers::Character);
  auto& collider = colliderObject.AddComponent<engine::SphereCollider>();
  collider.radius = 0.8f;
  // With the radius of 0.8 the sphere reaches from the root's height down to 1.6 below it.
  collider.center = vec3(0.0f, -0.8f, 0.0f);
  parts.collider = collider;

  parts.wheel = CreateChild(scene, root, "Wheel", vec3(0.0f));
  parts.wheelView = CreateChild(scene, root, "WheelView", vec3(0.0f));

  // A caller can supply another controller through addInput, which receives the root to attach it
  // to; an empty function selects the mouse.
  parts.input = options.addInput ? options.addInput(root) : root.AddComponent<MouseInputController>();
  parts.slideControl = root.AddComponent<SlideControl>();
  parts.onIceDetector = root.AddComponent<IsOnIceDetector>();
  parts.painter = root.AddComponent<TrailPainter>();
  // StepOrder alone decides the order in which these four are added, so reorder them there. Each
  // must appear in it: the wiring below dereferences all four without a check.
  for (StepPart part : StepOrder) {
    switch (part) {
      case StepPart::Movement:
        parts.movement = root.AddComponent<PenguinMovementController>();
        break;
      case StepPart::Suspension:
        parts.suspension = root.AddComponent<Suspension>();
        break;
      case StepPart::KeepUpRight:
        parts.keepUpRight = root.AddComponent<RigidbodyKeepUpRight>();
        break;
      case StepPart::Jumper:
        parts.jumper = root.AddComponent<Jumper>();
        break;
    }
  }

  // Penguins given the same material share it; without one, each call makes its own.
  std::shared_ptr<engine::Material> material = options.material;
  if (!material)
    material = std::make_shared<engine::Material>(engine::Shader::Load(scene.GetContent(), "Standard", scene.GetLog()));
  // Must come before the wiring, because it fills parts.view for the painter and parts.animation
  // for the jumper.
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

  // Needs the WheelView object, and has to run before the detector below receives the trail and
  // the particles.
  const SurfaceEffectsFactory::Built effects =
      SurfaceEffectsFactory::Build(scene, *parts.wheelView, Suspension::RestHeight);
  IsOnIceDetector& detector = *parts.onIceDetector;
  detector.SetTrailPainter(parts.painter);
  detector.SetSuspension(parts.suspension);
  detector.SetTrail(effects.trail);
  detector.SetSnowParticles(effects.snowParticle, effects.snowParticle2);
  return parts;
}

// Builds the chain View, Model, Child and the file's nodes, and stores its pieces in `parts`. It
// expects parts.root to be set already.
void PenguinFactory::BuildModel(engine::Scene& scene, PenguinParts& parts, const Options& options,
                                const std::shared_ptr<engine::Material>& material) {
  SceneObject& root = *parts.root;

  // A soft contact shadow on the road under the penguin, which stays on the ground in a jump.
  root.AddComponent<BlobShadow>();

  // The model pivots 1 unit below the root so that, pitched onto its belly, it lies on the road.
  SceneObject& view = CreateChild(scene, root, "View", vec3(0.0f));
  SceneObject& model = CreateChild(scene, view, "Model", vec3(0.0f, -1.0f, -0.5f));
  // Undoes the pivot's shift: in height -1 - (FeetDepth - 1) = -FeetDepth, and in z -0.5 + 0.5 =
  // 0. An upright model therefore has its origin straight below the root, at FeetDepth. Change
  // this offset together with Model's.
  SceneObject& child = CreateChild(scene, model, "Child", vec3(0.0f, -(FeetDepth - 1.0f), 0.5f));
  // Hangs from View and not from Model, so pitching Model does not swing the name around.
  SceneObject& nameHolder = CreateChild(scene, view, "NameHolder", vec3(0.0f, 3.0f, 0.0f));
  parts.view = view;
  parts.model = model;
  parts.child = child;
  parts.nameHolder = nameHolder;
  auto& label = CreateChild(scene, nameHolder, "Name", vec3(0.0f)).AddComponent<engine::TextLabel3D>();
  label.characterSize = 0.6f;
  // As tall as from the race camera at most, so a label passing close to the camera stays small.
  label.maxScreenHeight = 0.04f;
  label.color = vec4(0.1f, 0.14f, 0.3f, 1.0f);
  label.SetText(options.displayName);
  parts.nameLabel = label;

  // The model's root ("Body") has its pivot between the feet; the belly faces +z.
  const std::shared_ptr<const engine::Model> file = options.model ? options.model : LoadModel(scene);
  // The loops below use one index for both lists, so nodes[i] must be the object made from
  // file->nodes[i].
  const std::vector<engine::Ref<SceneObject>> nodes = file->Instantiate(scene, &child.GetTransform(), material);
  const int accent = file->FindMaterial("Accent");
  // The accent colour goes into a property block because the material may be shared; setting it
  // there would recolour the other penguins too.
  engine::MaterialPropertyBlock tint;
  tint.SetColor(engine::Shader::PropertyToID("_Color"), options.accentColor);
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const int mesh = file->nodes[i].mesh;
    if (accent < 0 || mesh < 0) continue;
    const std::vector<int>& used = file->meshes[static_cast<std::size_t>(mesh)].materials;
    if (std::find(used.begin(), used.end(), accent) == used.end()) continue;
    if (auto* renderer = nodes[i]->GetComponent<engine::MeshRenderer>()) renderer->SetPropertyBlock(tint);
  }
  if (const engine::Model* far = options.farModel.get())
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      auto* renderer = nodes[i]->GetComponent<engine::MeshRenderer>();
      // Matched by name and not by index, so the far model may have fewer nodes or another order.
      // A node without a twin keeps its near mesh at every size.
      const int twin = far->FindNode(file->nodes[i].name);
      if (!renderer || twin < 0) continue;
      const int mesh = far->nodes[static_cast<std::size_t>(twin)].mesh;
      if (mesh >= 0 && mesh < static_cast<int>(far->meshes.size()))
        renderer->SetFarMesh(far->meshes[static_cast<std::size_t>(mesh)].mesh, FarScreenHeight);
    }
  const int hat = file->FindPath("Body/Head/Hat");
  // The hat is switched off, not removed, so the node list stays complete. A model without this
  // path ignores the option.
  if (hat >= 0 && !options.wearsHat) nodes[static_cast<std::size_t>(hat)]->SetActive(false);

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

std::shared_ptr<const engine::Model> PenguinFactory::LoadModel(engine::Scene& scene) {
  // The stand-in keeps every node the animator drives, so only the file's own error is reported.
  auto fallback = std::make_shared<engine::Model>();
  fallback->materials.push_back({"Back", vec4(0.55f, 0.58f, 0.66f, 1.0f)});
  // The trailing {0} is the index of the "Back" material added just above.
  fallback->meshes.push_back(
      {"Body", std::make_shared<engine::Mesh>(MeshBuilder::Ellipsoid(vec3(0.55f, 0.95f, 0.5f), 16, 10, kShadow)), {0}});
  // Appends a node and returns its index, which later calls pass as the parent, so parents have to
  // be added before their children. Without a mesh argument the node is an empty pivot.
  const auto node = [&](const char* name, int parent, vec3 position, int mesh = -1) {
    engine::ModelNode entry;
    entry.name = name;
    entry.parent = parent;
    entry.position = position;
    entry.mesh = mesh;
    fallback->nodes.push_back(entry);
    return static_cast<int>(fallback->nodes.size()) - 1;
  };
  const int body = node("Body", -1, vec3(0.0f));
  // Raised by 0.95, the same value as the ellipsoid's y, so the two belong together. The final 0
  // selects the only mesh.
  node("Egg", body, vec3(0.0f, 0.95f, 0.0f), 0);
  const int head = node("Head", body, vec3(0.0f, 1.5f, 0.0f));
  // Keeps the path Body/Head/Hat that BuildModel looks up.
  node("Hat", head, vec3(0.0f));
  for (const char* part : {"FlipperL", "FlipperR", "FootL", "FootR", "Scarf"}) node(part, body, vec3(0.0f));
  return engine::ModelLoader::Load(scene.GetContent(), ModelFile, scene.GetLog(), fallback);
}

std::shared_ptr<const engine::Model> PenguinFactory::LoadFarModel(engine::Scene& scene) {
  std::shared_ptr<const engine::Model> model =
      engine::ModelLoader::Load(scene.GetContent(), FarModelFile, scene.GetLog());
  return model->isFallback ? nullptr : model;
}

// Gives the same set to all three receivers, so that movement, suspension and keep-upright do not
// run on different sets. Parts that are not there are skipped, which allows an incomplete penguin.
void PenguinFactory::ApplyTuning(const PenguinParts& parts, const PenguinData& data) {
  if (parts.movement) parts.movement->SetMovementData(data);
  if (parts.suspension) parts.suspension->SetSuspensionAndGravityData(data);
  if (parts.keepUpRight) parts.keepUpRight->SetKeepUpRightData(data);
}

// Finds the component Build added for a step part; the result is null if that reference is empty.
// A new StepPart needs a case both here and in Build's switch.
engine::Component* PenguinFactory::StepComponent(const PenguinParts& parts, StepPart part) {
  switch (part) {
    case StepPart::Movement:
      return parts.movement.Get();
    case StepPart::Suspension:
      return parts.suspension.Get();
    case StepPart::KeepUpRight:
      return parts.keepUpRight.Get();
    case StepPart::Jumper:
      return parts.jumper.Get();
  }
  // Reached only by a value that none of the cases names.
  return nullptr;
}
