#include "engine/spline/SplineMesh.h"

#include <gtest/gtest.h>

#include "engine/physics/Layers.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// One road segment as a level builds it: a spline, and below it an object with the
// spline mesh generator and a mesh collider on the Ground layer.
class SplineMeshComponentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.GetLog().SetEcho(false);
    SceneObject& road = scene.CreateObject("Road");
    spline = &road.AddComponent<Spline>();
    spline->SetPoints({{{0, 0, 0}, {0, 1, 0}}, {{0, -2, 20}, {0, 1, 0}}, {{8, -4, 40}, {0, 1, 0}}});
    SceneObject& segment = scene.CreateObject("Segment", &road.GetTransform());
    segment.SetLayer(Layers::Ground);
    segment.GetTransform().SetLocalPosition(vec3(0.0f, 1.0f, 0.0f));
    collider = &segment.AddComponent<MeshCollider>();
    mesh = &segment.AddComponent<SplineMesh>();
    mesh->SetSpline(spline);
    mesh->SetClipRange(0.5, 0.75);
    mesh->SetWidth(6.0f);
    scene.Start();
    scene.StepFrames(2);
  }

  // Where a ray straight down at the spline point of `percent`, moved `across` units to the right, meets the road.
  bool HitAt(double percent, float across, RaycastHit& hit) {
    const SplineSample s = spline->Evaluate(percent);
    const vec3 origin = s.position + s.Right() * across + vec3(0.0f, 10.0f, 0.0f);
    return scene.GetSystem<PhysicsWorld>().Raycast(origin, vec3(0.0f, -1.0f, 0.0f), hit, 50.0f,
                                                   Layers::Mask(Layers::Ground));
  }

  Scene scene;
  Spline* spline = nullptr;
  SplineMesh* mesh = nullptr;
  MeshCollider* collider = nullptr;
};

TEST_F(SplineMeshComponentTest, SplineMesh_FeedsItsColliderSoRayHitsReadRoadCoordinates) {
  EXPECT_EQ(collider->sharedMesh, mesh->GetMesh());
  RaycastHit hit;
  ASSERT_TRUE(HitAt(0.625, 1.5f, hit));
  EXPECT_EQ(hit.collider, collider);
  // Half way through the clip range, a quarter of the width right of the middle.
  EXPECT_NEAR(hit.textureCoord.x, 0.75f, 0.02f);
  EXPECT_NEAR(hit.textureCoord.y, 0.5f, 0.02f);
  // The segment object sits 1 unit above the spline; the mesh does not follow it up.
  EXPECT_NEAR(hit.point.y, spline->Evaluate(0.625).position.y + 0.0f, 0.05f);
  EXPECT_FALSE(HitAt(0.3, 0.0f, hit));
  EXPECT_FALSE(HitAt(0.625, 3.5f, hit));
}

TEST_F(SplineMeshComponentTest, SplineMesh_RebuildsWhenTheSplineChanges) {
  const std::uint64_t version = mesh->GetMesh()->GetVersion();
  const float before = mesh->GetMesh()->GetBounds().max.x;
  spline->SetPoint(2, {{20, -4, 40}, {0, 1, 0}});
  scene.Step(1.0f / 60.0f);
  EXPECT_GT(mesh->GetMesh()->GetVersion(), version);
  EXPECT_GT(mesh->GetMesh()->GetBounds().max.x, before + 1.0f);
  scene.Step(1.0f / 60.0f);
  RaycastHit hit;
  EXPECT_TRUE(HitAt(0.7, 0.0f, hit));
}

}  // namespace
}  // namespace engine
