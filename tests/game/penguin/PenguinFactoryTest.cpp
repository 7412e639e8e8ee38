#include "game/penguin/PenguinFactory.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/Layers.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "game/penguin/RigidbodyKeepUpRight.h"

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

}  // namespace
