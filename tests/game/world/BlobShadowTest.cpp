/*
 * Places a shadow-casting object above a flat road, steps the scene one frame and reads back where
 * its blob shadow lies, how large it is and whether it is shown. The fixture builds road and
 * caster once per test, and the tests then only move or destroy the caster.
 */
#include "game/world/BlobShadow.h"

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/scene/Scene.h"

namespace {

using engine::vec3;

class BlobShadowTest : public testing::Test {
 protected:
  void SetUp() override {
    scene.GetLog().SetEcho(false);
    engine::SceneObject& ground = scene.CreateObject("Road");
    ground.SetLayer(engine::Layers::Ground);
    ground.GetTransform().SetPosition(vec3(0.0f, -0.5f, 0.0f));
    // With its centre at y = -0.5 and a height of 1, the box has its top at y = 0; it reaches 10
    // to each side, so x = 40 is off the road.
    ground.AddComponent<engine::BoxCollider>().size = vec3(20.0f, 1.0f, 20.0f);
    caster = &scene.CreateObject("Penguin");
    shadow = &caster->AddComponent<BlobShadow>();
    scene.Start();
  }

  void PlaceAndStep(vec3 position) {
    caster->GetTransform().SetPosition(position);
    scene.StepFrames(1);
  }

  engine::Scene scene;
  // Both pointers belong to the scene and must not be used once the caster is destroyed.
  engine::SceneObject* caster = nullptr;
  BlobShadow* shadow = nullptr;
};

TEST_F(BlobShadowTest, LiesOnTheGroundUnderItsCasterAndFadesAwayAsItRises) {
  PlaceAndStep(vec3(3.0f, 2.0f, 4.0f));
  ASSERT_TRUE(shadow->IsShown());
  const vec3 at = shadow->GetShadowObject()->GetTransform().GetPosition();
  EXPECT_NEAR(at.x, 3.0f, 1e-3f);
  EXPECT_NEAR(at.z, 4.0f, 1e-3f);
  EXPECT_NEAR(at.y, 0.0f, 0.1f);
  const float restSize = shadow->GetShadowObject()->GetTransform().GetLocalScale().x;

  PlaceAndStep(vec3(3.0f, 2.0f + shadow->maxHeight * 0.5f, 4.0f));
  ASSERT_TRUE(shadow->IsShown());
  EXPECT_NEAR(shadow->GetShadowObject()->GetTransform().GetPosition().y, 0.0f, 0.1f) << "it stays on the ground";
  EXPECT_LT(shadow->GetShadowObject()->GetTransform().GetLocalScale().x, restSize);

  PlaceAndStep(vec3(3.0f, 2.0f + shadow->maxHeight + 1.0f, 4.0f));
  EXPECT_FALSE(shadow->IsShown());
}

TEST_F(BlobShadowTest, IsHiddenWithNoGroundUnderIt) {
  PlaceAndStep(vec3(40.0f, 2.0f, 0.0f));
  EXPECT_FALSE(shadow->IsShown());
  PlaceAndStep(vec3(0.0f, 2.0f, 0.0f));
  EXPECT_TRUE(shadow->IsShown());
}

TEST_F(BlobShadowTest, GoesWithItsCaster) {
  PlaceAndStep(vec3(0.0f, 2.0f, 0.0f));
  // Taken before the caster goes, because the component that knows the shadow object goes with it.
  engine::Ref<engine::SceneObject> shadowObject(*shadow->GetShadowObject());
  scene.Destroy(*caster);
  scene.StepFrames(2);
  EXPECT_FALSE(shadowObject.Get());
}

}  // namespace
