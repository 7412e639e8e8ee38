#include "game/penguin/PenguinFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PenguinRig.h"
#include "engine/physics/Layers.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "game/penguin/Jumper.h"
#include "game/penguin/PenguinMovementController.h"
#include "game/penguin/RigidbodyKeepUpRight.h"
#include "game/penguin/Suspension.h"

namespace {

using engine::vec3;

class PenguinFactoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.GetLog().SetEcho(false);
    options.material = material;
    options.colliderTag = "Bot";
    parts = PenguinFactory::Build(scene, options);
  }

  engine::Scene scene;
  std::shared_ptr<engine::Material> material = std::make_shared<engine::Material>(nullptr);
  PenguinFactory::Options options;
  PenguinParts parts;
};

TEST_F(PenguinFactoryTest, ColliderIsABallUnderTheRootOnTheCharacterLayerWithTheTag) {
  auto* sphere = dynamic_cast<engine::SphereCollider*>(parts.collider.Get());
  ASSERT_NE(sphere, nullptr);
  EXPECT_EQ(sphere->radius, 0.8f);
  EXPECT_EQ(sphere->center, vec3(0.0f, -0.8f, 0.0f));
  const engine::SceneObject& object = sphere->GetSceneObject();
  EXPECT_EQ(object.GetTransform().GetLocalPosition(), vec3(0.0f));
  EXPECT_EQ(object.GetTag(), "Bot");
  EXPECT_EQ(object.GetLayer(), engine::Layers::Character);
}

TEST_F(PenguinFactoryTest, EveryPartOfTheModelDrawsWithTheGivenMaterial) {
  const auto renderers = parts.model->GetComponentsInChildren<engine::MeshRenderer>();
  ASSERT_GE(renderers.size(), 6u);  // torso, head, two flippers, two feet
  for (const engine::MeshRenderer* renderer : renderers) EXPECT_EQ(renderer->GetSharedMaterial(), material.get());
}

TEST_F(PenguinFactoryTest, LeftFlipperAndFootAreOnTheLeftOfAPenguinFacingForward) {
  // Facing +z in a left-handed frame, the penguin's left is -x.
  for (const char* left : {"FlipperL", "FootL"}) {
    SCOPED_TRACE(left);
    const engine::Transform* part = parts.model->GetTransform().Find(left);
    ASSERT_NE(part, nullptr);
    EXPECT_LT(part->GetLocalPosition().x, 0.0f);
  }
  for (const char* right : {"FlipperR", "FootR"}) {
    SCOPED_TRACE(right);
    const engine::Transform* part = parts.model->GetTransform().Find(right);
    ASSERT_NE(part, nullptr);
    EXPECT_GT(part->GetLocalPosition().x, 0.0f);
  }
}

TEST_F(PenguinFactoryTest, TuningReachesTheUprightBalancing) {
  PenguinData tuning;
  tuning.springStrength = 60.0f;
  tuning.springDamper = 12.0f;
  PenguinFactory::ApplyTuning(parts, tuning);
  EXPECT_EQ(parts.keepUpRight->SpringStrength(), 60.0f);
  EXPECT_EQ(parts.keepUpRight->SpringDamper(), 12.0f);
}

// The order of a penguin's physics-step components decides what each reads of the
// others within a step (the ground, the road's up vector, the acceleration), so how a
// penguin drives. It is recorded here from a real step and must not change by accident.
TEST(PenguinStepOrder, APhysicsStepRunsMovementThenSuspensionThenKeepUprightThenJumper) {
  PenguinRig rig;
  const engine::SceneObject* root = rig.parts.root.Get();
  std::vector<std::string> ran;
  std::vector<const engine::Component*> ranComponents;
  rig.scene.SetPhysicsStepObserver([&](const engine::Component& component) {
    if (&component.GetSceneObject() != root) return;
    const char* name = nullptr;
    if (dynamic_cast<const PenguinMovementController*>(&component)) name = "movement";
    if (dynamic_cast<const Suspension*>(&component)) name = "suspension";
    if (dynamic_cast<const RigidbodyKeepUpRight*>(&component)) name = "keep-upright";
    if (dynamic_cast<const Jumper*>(&component)) name = "jumper";
    if (!name) return;
    ran.push_back(name);
    ranComponents.push_back(&component);
  });
  rig.Steps(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"movement", "suspension", "keep-upright", "jumper"}));

  // The one list that says the order is the one the factory built by.
  std::vector<const engine::Component*> listed;
  for (PenguinFactory::StepPart part : PenguinFactory::StepOrder)
    listed.push_back(PenguinFactory::StepComponent(rig.parts, part));
  EXPECT_EQ(ranComponents, listed);
}

}  // namespace
