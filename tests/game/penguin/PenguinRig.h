#pragma once

#include <memory>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/spline/Spline.h"
#include "game/input/AbstractInputController.h"
#include "game/penguin/PenguinFactory.h"

// An input source the test drives by hand.
class ScriptedInput : public AbstractInputController {
 public:
  void Tap(float x) { OnTap(engine::vec3(x, 0.0f, 0.0f)); }
  void Move(float x) { OnMove(engine::vec3(x, 0.0f, 0.0f)); }
  void Release(float x) { OnRelease(engine::vec3(x, 0.0f, 0.0f)); }
};

// One penguin on a straight road along +z, 100 units long, over flat ground (top
// at y = 0, Ground layer), no world gravity, one 0.02 s physics step per frame.
class PenguinRig {
 public:
  static constexpr float Step = 0.02f;

  explicit PenguinRig(const PenguinData& tuning = Tuning(), engine::vec3 start = engine::vec3(0.0f, 2.0f, 50.0f)) {
    scene.GetLog().SetEcho(false);
    scene.GetLog().SetCapture(true);
    world.SetGravity(engine::vec3(0.0f));
    scene.GetTimeSettings().fixedDeltaTime = Step;

    auto& spline = scene.CreateObject("Road").AddComponent<engine::Spline>();
    spline.SetPoints({{engine::vec3(0.0f), engine::Math::Up}, {engine::vec3(0.0f, 0.0f, 100.0f), engine::Math::Up}});
    road = spline;

    engine::SceneObject& ground = scene.CreateObject("Ground");
    ground.SetLayer(engine::Layers::Ground);
    ground.GetTransform().SetPosition(engine::vec3(0.0f, -0.5f, 50.0f));
    ground.AddComponent<engine::BoxCollider>().size = engine::vec3(200.0f, 1.0f, 300.0f);

    PenguinFactory::Options options;
    // Slide positions equal the camera-space x the test sends.
    options.slideSensitivity = 1.0f;
    options.addInput = [this](engine::SceneObject& root) -> AbstractInputController& {
      input = &root.AddComponent<ScriptedInput>();
      return *input;
    };
    parts = PenguinFactory::Build(scene, options);
    parts.root->GetTransform().SetPosition(start);
    parts.movement->SetRoadSpline(road);
    parts.input->IsInputEnabled = true;
    PenguinFactory::ApplyTuning(parts, tuning);
    parts.body->SetAngularDrag(0.0f);
    scene.Start();
  }

  // Flat-road tuning: a 2-unit ride over a stiff spring, no road gravity.
  static PenguinData Tuning() {
    PenguinData data;
    data.forwardAccelerationIce = 20.0f;
    data.forwardAccelerationSnow = 20.0f;
    data.maxForwardVelocityIce = 30.0f;
    data.maxForwardVelocitySnow = 30.0f;
    data.maxHorizontalVelocityIce = 10.0f;
    data.maxHorizontalVelocitySnow = 10.0f;
    data.springFactor = 100.0f;
    data.dampingFactor = 10.0f;
    data.maxDirection = 3.0f;
    return data;
  }

  void Steps(int count) {
    for (int i = 0; i < count; ++i) scene.Step(Step);
  }

  engine::RigidBody& Body() { return *parts.body; }

  engine::Scene scene;
  engine::PhysicsWorld& world = scene.GetSystem<engine::PhysicsWorld>();
  engine::Ref<engine::Spline> road;
  PenguinParts parts;
  ScriptedInput* input = nullptr;
};
