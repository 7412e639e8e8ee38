#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/math/Math.h"
#include "game/penguin/PenguinData.h"
#include "game/penguin/PenguinParts.h"

namespace engine {
class Scene;
class Transform;
class Component;
class Material;
class Model;
}  // namespace engine

// Builds a racing penguin: a rigid body with the movement, suspension, balancing and
// jumper components wired to each other, its input source and slide control, the
// trail painter and on-ice detector with the ice trail and snow spray they switch,
// and its model (content/models/penguin.gltf: body, belly, head, beak, eyes,
// flippers, feet, scarf, hat) played by the penguin animator controller. The
// model's "Accent" parts (scarf, hat) take the racer's colour.
class PenguinFactory {
 public:
  struct Options {
    // Name of the root object.
    std::string name = "Penguin";
    // Text of the name label above the penguin (empty: none shown).
    std::string displayName;
    // Tag of the collider's object: "Player" or "Bot".
    std::string colliderTag = "Player";
    // The racer's colour (its progress bar's): the scarf and the hat (r, g, b, a in 0..1).
    engine::vec4 accentColor{0.16f, 0.62f, 1.0f, 1.0f};
    // Whether the penguin wears its hat (the player's does; bots wear only the scarf).
    bool wearsHat = true;
    // The model; empty: LoadModel() is called for this penguin alone.
    std::shared_ptr<const engine::Model> model;
    // The same nodes meshed coarsely, drawn while a part stands small on screen;
    // empty: the model is drawn at every distance.
    std::shared_ptr<const engine::Model> farModel;
    // Adds the penguin's input source to the root; empty: a MouseInputController.
    std::function<AbstractInputController&(engine::SceneObject& root)> addInput;
    // Shared lit vertex-colour material; empty: the "Standard" shader is loaded.
    std::shared_ptr<engine::Material> material;
    // Slide units per camera-space unit of the pointer: how hard a drag steers.
    float slideSensitivity = 0.05f;
    // Animator controller file, relative to the content folder.
    std::string animatorController = "animators/penguin.json";
  };

  // The penguin's physics-step components. The scene runs physics-step callbacks in the
  // order components were added, and Build adds these in StepOrder, so StepOrder is the
  // order they run in each step:
  //   movement      drives the body from the input, on the ground the suspension found last step;
  //   suspension    casts for the ground, springs the body up and turns the road's up vector;
  //   keep-upright  turns the body towards that up vector;
  //   jumper        hops or lands on this step's ground and the movement's acceleration.
  enum class StepPart { Movement, Suspension, KeepUpRight, Jumper };
  static constexpr std::array<StepPart, 4> StepOrder{StepPart::Movement, StepPart::Suspension, StepPart::KeepUpRight,
                                                     StepPart::Jumper};

  // Local height of the feet below the root (the body rides about this high over the road), units.
  static constexpr float FeetDepth = 1.8f;
  // The penguin's model file, relative to the content folder.
  static constexpr const char* ModelFile = "models/penguin.gltf";
  // Its coarse twin for racers far from the camera, and the share of the view's
  // height under which a part is drawn from it (about 75 pixels of a phone-sized view).
  static constexpr const char* FarModelFile = "models/penguin_far.gltf";
  static constexpr float FarScreenHeight = 0.08f;
  // Nodes that the model's root must hold (the animator and the racer's looks use them).
  static constexpr const char* ModelNodes[] = {"Body",       "Body/Head",  "Body/FlipperL", "Body/FlipperR",
                                               "Body/FootL", "Body/FootR", "Body/Scarf",    "Body/Head/Hat"};

  // Loads the penguin model once for several penguins. A missing or bad file is
  // named in one error and gives a plain stand-in with the same nodes.
  static std::shared_ptr<const engine::Model> LoadModel(engine::Scene& scene);
  // Loads the coarse twin; a missing or bad file is named in one error and gives
  // nullptr (the penguins are then drawn from the model alone).
  static std::shared_ptr<const engine::Model> LoadFarModel(engine::Scene& scene);

  // Builds the penguin under `parent` (nullptr: a root) at the origin. Its creation
  // steps run when the build is done (or when the scene starts).
  static PenguinParts Build(engine::Scene& scene, const Options& options, engine::Transform* parent = nullptr);
  // Gives every component its part of a tuning set, as the penguin character does
  // when it switches sets.
  static void ApplyTuning(const PenguinParts& parts, const PenguinData& data);
  // The component of `parts` that plays `part` in a physics step (nullptr once destroyed).
  static engine::Component* StepComponent(const PenguinParts& parts, StepPart part);

 private:
  static void BuildModel(engine::Scene& scene, PenguinParts& parts, const Options& options,
                         const std::shared_ptr<engine::Material>& material);
};
