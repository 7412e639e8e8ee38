/*
 * Casts rays at boxes, balls, capsules and a textured quad and checks what comes back: nearest
 * hit, layer filter, sorted buffer, texture coordinates and refusal of bad input. One form of the
 * call fills a single hit and returns whether it found one, the other fills a caller's array and
 * returns the count. Distances are measured to the surface, so a unit box at z = 3 is hit at 2.5.
 */
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/MeshCollider.h"

namespace engine::test {
namespace {

const vec3 kDown(0.0f, -1.0f, 0.0f);
const vec3 kForward(0.0f, 0.0f, 1.0f);

TEST_F(PhysicsTest, RaycastHitsOnlyTheMaskedLayer) {
  Box("near", vec3(0.0f, 0.0f, 3.0f), vec3(1.0f), Layers::Default);
  Box("far", vec3(0.0f, 0.0f, 6.0f), vec3(1.0f), Layers::Ground);
  RaycastHit hit;
  // The near box stands in the ray's path but outside the mask, so it is skipped and does not
  // block the box behind it.
  ASSERT_TRUE(World().Raycast(vec3(0.0f), kForward, hit, 100.0f, Layers::Mask(Layers::Ground)));
  EXPECT_EQ(hit.collider->GetName(), "far");
  EXPECT_NEAR(hit.distance, 5.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-5f);
  ASSERT_TRUE(World().Raycast(vec3(0.0f), kForward, hit, 100.0f, Layers::All));
  EXPECT_EQ(hit.collider->GetName(), "near");
  EXPECT_FALSE(World().Raycast(vec3(0.0f), kForward, hit, 100.0f, Layers::Mask(Layers::Water)));
}

TEST_F(PhysicsTest, RaycastKeepsTheNearestHitsSortedInASmallBuffer) {
  // Created out of distance order so creation order cannot pass for sorting.
  for (int z : {8, 2, 10, 6, 4}) Box("box" + std::to_string(z), vec3(0.0f, 0.0f, z), vec3(1.0f));
  // Smaller than the five hits on the ray, so the world has to keep the three nearest rather than
  // the first three it finds.
  RaycastHit hits[3];
  ASSERT_EQ(World().Raycast(vec3(0.0f), kForward, 100.0f, hits, 3, Layers::All), 3);
  const char* names[] = {"box2", "box4", "box6"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(hits[i].collider->GetName(), names[i]);
    EXPECT_NEAR(hits[i].distance, 1.5f + 2.0f * i, 1e-4f);
    EXPECT_NEAR(hits[i].point.z, 1.5f + 2.0f * i, 1e-4f);
  }
  // The front faces lie at 1.5, 3.5, 5.5 and so on; a reach of 5 takes in two of them.
  EXPECT_EQ(World().Raycast(vec3(0.0f), kForward, 5.0f, hits, 3, Layers::All), 2);
}

struct UvCase {
  vec2 xz;  // quad-local point
  vec2 uv;
  int triangle;  // -1 on the diagonal between the two
};

// A 2 x 2 quad in the xz plane whose UVs run (0,0) at one corner to (1,1) at the other.
std::shared_ptr<Mesh> Quad() {
  auto mesh = std::make_shared<Mesh>();
  mesh->positions = {{0, 0, 0}, {2, 0, 0}, {0, 0, 2}, {2, 0, 2}};
  mesh->uvs = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  // Triangle 0 covers the half where z is greater than x, triangle 1 the half where x is greater.
  // Both face up, against the downward ray.
  mesh->indices = {0, 2, 3, 0, 3, 1};
  return mesh;
}

class QuadUvTest : public PhysicsTest, public ::testing::WithParamInterface<UvCase> {};

// For the point (1.5, 0.5) the ray goes down at world x = 10 + 2 * 1.5 = 13 and z = 1. It must
// report UV (0.75, 0.25) on triangle 1, since x is the greater there.
TEST_P(QuadUvTest, TextureCoordinateIsInterpolatedFromTheMeshUvs) {
  // Moved and scaled: the UVs follow the quad, not the world.
  SceneObject& road = scene.CreateObject("road");
  road.GetTransform().SetPosition(vec3(10.0f, -1.0f, 0.0f));
  road.GetTransform().SetLocalScale(vec3(2.0f));
  road.AddComponent<MeshCollider>().sharedMesh = Quad();
  Step();
  const vec2 xz = GetParam().xz;
  RaycastHit hit;
  ASSERT_TRUE(World().Raycast(vec3(10.0f + 2.0f * xz.x, 5.0f, 2.0f * xz.y), kDown, hit, 10.0f, Layers::All));
  EXPECT_NEAR(hit.textureCoord.x, GetParam().uv.x, 1e-4f);
  EXPECT_NEAR(hit.textureCoord.y, GetParam().uv.y, 1e-4f);
  EXPECT_NEAR(hit.distance, 6.0f, 1e-4f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);
  // On the shared diagonal either triangle is a correct answer, so the index is not pinned there.
  if (GetParam().triangle >= 0) {
    EXPECT_EQ(hit.triangleIndex, GetParam().triangle);
  }
  EXPECT_TRUE(hit.triangleIndex == 0 || hit.triangleIndex == 1);
}

INSTANTIATE_TEST_SUITE_P(
    CornersAndCentre, QuadUvTest,
    ::testing::Values(UvCase{{0.001f, 0.001f}, {0.0005f, 0.0005f}, -1}, UvCase{{1.999f, 0.001f}, {0.9995f, 0.0005f}, 1},
                      UvCase{{0.001f, 1.999f}, {0.0005f, 0.9995f}, 0}, UvCase{{1.999f, 1.999f}, {0.9995f, 0.9995f}, -1},
                      UvCase{{1.0f, 1.0f}, {0.5f, 0.5f}, -1}, UvCase{{1.5f, 0.5f}, {0.75f, 0.25f}, 1},
                      UvCase{{0.5f, 1.5f}, {0.25f, 0.75f}, 0}));

// The box stands straight ahead, so a count of zero comes from the refusal and not from an empty
// scene. The direction of 1e38 is finite, but its squared length overflows a float.
TEST_F(PhysicsTest, RaycastWithBadInputFindsNothing) {
  Box("box", vec3(0.0f, 0.0f, 3.0f), vec3(1.0f));
  const float nan = std::nanf("");
  const float inf = INFINITY;
  struct Case {
    vec3 origin, direction;
    float distance;
  };
  const Case cases[] = {
      {vec3(0.0f), vec3(0.0f), 100.0f},
      {vec3(0.0f), vec3(0.0f, 0.0f, nan), 100.0f},
      {vec3(0.0f), vec3(0.0f, 0.0f, inf), 100.0f},
      {vec3(0.0f), kForward, nan},
      {vec3(0.0f), kForward, inf},
      {vec3(0.0f), kForward, -1.0f},
      {vec3(nan), kForward, 100.0f},
      {vec3(0.0f), vec3(0.0f, 0.0f, 1e38f), 100.0f},
  };
  RaycastHit hits[2];
  for (const Case& c : cases) EXPECT_EQ(World().Raycast(c.origin, c.direction, c.distance, hits, 2), 0);
  EXPECT_EQ(World().Raycast(vec3(0.0f), kForward, 100.0f, hits, 0), 0);
  // A direction need not have unit length; this one is 7 long and still finds the box.
  EXPECT_EQ(World().Raycast(vec3(0.0f), vec3(0.0f, 0.0f, 7.0f), 100.0f, hits, 2), 1);
}

TEST_F(PhysicsTest, TriggersAreHitOnlyWhileQueriesHitTriggers) {
  Box("trigger", vec3(0.0f, 0.0f, 3.0f), vec3(1.0f)).GetComponent<BoxCollider>()->isTrigger = true;
  Step();
  RaycastHit hit;
  EXPECT_TRUE(World().Raycast(vec3(0.0f), kForward, hit, 100.0f));
  World().queriesHitTriggers = false;
  EXPECT_FALSE(World().Raycast(vec3(0.0f), kForward, hit, 100.0f));
}

// No step runs between the changes and the casts, so a query has to see them at once.
TEST_F(PhysicsTest, DisabledColliderIsNotHit) {
  SceneObject& box = Box("box", vec3(0.0f, 0.0f, 3.0f), vec3(1.0f));
  RaycastHit hit;
  ASSERT_TRUE(World().Raycast(vec3(0.0f), kForward, hit, 100.0f));
  box.GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_FALSE(World().Raycast(vec3(0.0f), kForward, hit, 100.0f));
  box.GetComponent<BoxCollider>()->SetEnabled(true);
  // The collider itself is enabled again here; the inactive object alone hides it.
  box.SetActive(false);
  EXPECT_FALSE(World().Raycast(vec3(0.0f), kForward, hit, 100.0f));
}

TEST_F(PhysicsTest, RaycastHitsAMovingBodyWhereTheLastStepLeftIt) {
  World().SetGravity(vec3(0.0f));
  RigidBody& ball = Ball("ball", vec3(0.0f, 0.0f, 5.0f));
  ball.SetVelocity(vec3(0.0f, 0.0f, 50.0f));
  Step();
  RaycastHit hit;
  ASSERT_TRUE(World().Raycast(vec3(0.0f), kForward, hit, 100.0f));
  EXPECT_EQ(hit.rigidBody, &ball);
  // One step moves the ball from z = 5 to 6, and the radius takes off 0.5.
  EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
  // A position set directly counts for the next ray without a step in between.
  ball.SetPosition(vec3(0.0f, 0.0f, 20.0f));
  ASSERT_TRUE(World().Raycast(vec3(0.0f), kForward, hit, 100.0f));
  EXPECT_NEAR(hit.distance, 19.5f, 1e-3f);
}

TEST_F(PhysicsTest, RaycastReportsTheChildColliderOfABody) {
  RigidBody& body = Ball("penguin", vec3(0.0f, 0.0f, 5.0f));
  body.SetUseGravity(false);
  SceneObject& child = scene.CreateObject("body collider", &body.GetTransform());
  child.GetTransform().SetLocalPosition(vec3(0.0f, 0.0f, -2.0f));
  child.SetLayer(Layers::Character);
  auto& capsule = child.AddComponent<CapsuleCollider>();
  capsule.direction = 2;
  capsule.height = 2.0f;
  capsule.radius = 0.25f;
  Step();
  RaycastHit hit;
  // The mask is matched against the layer of the child that holds the collider, while the hit
  // still names the parent's body. The capsule is centred at z = 3 and reaches 1 to each side,
  // hence the distance of 2.
  ASSERT_TRUE(World().Raycast(vec3(0.0f), kForward, hit, 100.0f, Layers::Mask(Layers::Character)));
  EXPECT_EQ(hit.collider, &capsule);
  EXPECT_EQ(hit.rigidBody, &body);
  EXPECT_NEAR(hit.distance, 2.0f, 1e-3f);
  ASSERT_TRUE(World().Raycast(vec3(0.0f), kForward, hit, 100.0f, Layers::Mask(Layers::Default)));
  EXPECT_EQ(hit.collider, body.GetSceneObject().GetComponent<SphereCollider>());
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

}  // namespace
}  // namespace engine::test
