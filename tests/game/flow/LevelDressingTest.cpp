/*
 * Builds a level from a template and inspects the meshes that come out, without drawing a frame.
 * SetUp adds two obstacles and a snow bank to the fallback level and builds it under `root`, which
 * every test then searches for renderers by object name. The first test matches scenery vertices
 * to colliders. The other two move a camera across the far distance and check which mesh each
 * renderer picks.
 */
#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderView.h"
#include "engine/scene/Scene.h"
#include "game/flow/LevelDressing.h"
#include "game/flow/LevelTemplateBuilder.h"
#include "game/world/SnowField.h"
#include "game/world/WorldBackdrop.h"

namespace {

using engine::vec3;

// The practice road with a rock obstacle and a snow bank on it.
class LevelDressingTest : public testing::Test {
 protected:
  // Log capture is switched on before the build, so that errors logged while building are still
  // there for the first test to check.
  void SetUp() override {
    scene.GetLog().SetCapture(true);
    scene.GetLog().SetEcho(false);
    scene.SetContent(engine::ContentRoot(PENGUIN_CONTENT_DIR));
    auto level = std::make_shared<LevelDefinition>(LevelTemplateBuilder::FallbackLevel());
    level->obstacles.push_back({{0.5, 2.0f, 0.0f}, vec3(2.2f, 1.8f, 2.2f), "rock"});
    level->obstacles.push_back({{0.55, -2.0f, 0.0f}, vec3(1.5f, 1.0f, 1.5f), "box"});
    level->snowGround.push_back({{0.6, -7.0f, 0.0f}, vec3(3.0f, 1.5f, 20.0f), "box"});
    root = &scene.CreateObject("Level");
    LevelTemplateBuilder::Make(level)->build(*root);
  }

  // Vertices of the level's scenery meshes inside a collider's box grown by `margin`,
  // no lower than `fromHeight` (0 its bottom, 1 its top).
  int SceneryVerticesIn(const engine::SceneObject& object, float margin, float fromHeight, bool far = false) const {
    // Each vertex goes from its mesh to world space and then into the space of the object's
    // collider, where the box is centred on box->center and lined up with the axes. The object
    // must have a BoxCollider, and with `far` set each scenery chunk must have a far mesh.
    const auto* box = object.GetComponent<engine::BoxCollider>();
    const glm::mat4 toBox = object.GetTransform().GetWorldToLocalMatrix();
    int count = 0;
    for (engine::MeshRenderer* renderer : root->GetComponentsInChildren<engine::MeshRenderer>()) {
      // rfind with position 0 tests for a prefix. The shadow chunks share the "Scenery " prefix
      // and have to be left out by name, or they would count as the look of an object.
      if (renderer->GetSceneObject().GetName().rfind("Scenery ", 0) != 0 ||
          renderer->GetSceneObject().GetName().rfind("Scenery Shadows", 0) == 0)
        continue;
      const glm::mat4 toWorld = renderer->GetTransform().GetLocalToWorldMatrix();
      for (const vec3& p : (far ? renderer->GetFarMesh() : renderer->GetMesh())->positions) {
        const vec3 local = vec3(toBox * toWorld * glm::vec4(p, 1.0f)) - box->center;
        // The margin widens the box on all sides, but the height test still cuts it off below.
        // With size.y 1.8 and fromHeight 0.9, a vertex needs local.y of at least 1.8 * 0.4 = 0.72,
        // and with margin 0.3 at most 0.9 + 0.3 = 1.2. With fromHeight 0 the lower limit is the
        // box's bottom, -0.9.
        if (glm::all(glm::lessThanEqual(glm::abs(local), box->size * 0.5f + margin)) &&
            local.y >= box->size.y * (fromHeight - 0.5f))
          ++count;
      }
    }
    return count;
  }

  engine::Scene scene;
  engine::SceneObject* root = nullptr;
};

TEST_F(LevelDressingTest, ObstaclesAndBanksAreDrawnWithTheSceneryOverTheirOwnColliders) {
  std::vector<engine::SceneObject*> boxes;
  for (engine::BoxCollider* box : root->GetComponentsInChildren<engine::BoxCollider>())
    if (box->GetSceneObject().CompareTag("Obstacle") || box->GetSceneObject().CompareTag("SnowGround"))
      boxes.push_back(&box->GetSceneObject());
  // The two obstacles and the one bank from SetUp. The count also fails if the fallback level
  // brings tagged boxes of its own.
  ASSERT_EQ(boxes.size(), 3u);
  for (engine::SceneObject* box : boxes) {
    SCOPED_TRACE(box->GetName());
    // No draw call of its own: its look is part of a scenery chunk's mesh...
    EXPECT_EQ(box->GetComponent<engine::MeshRenderer>(), nullptr);
    // ...standing where its collider is, as tall as it.
    EXPECT_GT(SceneryVerticesIn(*box, 0.3f, 0.0f), 6);
    // Some vertex must lie in the top tenth of the box or just above it, so a look that is much
    // lower than its collider fails.
    EXPECT_GT(SceneryVerticesIn(*box, 0.3f, 0.9f), 0);
    // Seen from far away too.
    EXPECT_GT(SceneryVerticesIn(*box, 0.3f, 0.0f, true), 6);
    EXPECT_GT(SceneryVerticesIn(*box, 0.3f, 0.9f, true), 0);
  }
  EXPECT_TRUE(scene.GetLog().Messages(engine::LogLevel::Error).empty());
}

TEST_F(LevelDressingTest, SceneryChunksDrawCoarseFarAwayAndNothingPastTheFogsEnd) {
  int chunks = 0;
  for (engine::MeshRenderer* renderer : root->GetComponentsInChildren<engine::MeshRenderer>()) {
    const std::string& name = renderer->GetSceneObject().GetName();
    if (name.rfind("Scenery ", 0) != 0) continue;
    SCOPED_TRACE(name);
    EXPECT_TRUE(renderer->frustumCulling);
    EXPECT_EQ(renderer->drawDistance, WorldBackdrop::FogEnd);
    // Shadow chunks are held only to the culling and draw distance checks. They are not counted
    // and need no far mesh here.
    if (name.rfind("Scenery Shadows", 0) == 0) continue;
    ++chunks;
    ASSERT_NE(renderer->GetFarMesh(), nullptr);
    EXPECT_LT(renderer->GetFarMesh()->TriangleCount(), renderer->GetMesh()->TriangleCount());
    // The far mesh stands where the mesh does.
    const engine::Bounds near = renderer->GetMesh()->GetBounds(), far = renderer->GetFarMesh()->GetBounds();
    // The shifts of the two opposite corners are added, so the limit of 1 covers both together.
    EXPECT_LT(glm::length(far.min - near.min) + glm::length(far.max - near.max), 1.0f);
    // Drawn coarse only once the chunk's nearest point lies past the far distance.
    engine::RenderView view;
    view.projection = glm::perspective(glm::radians(60.0f), 0.5625f, 0.3f, 1000.0f);
    const engine::Bounds bounds = renderer->GetBounds();
    // From inside the bounds the distance to the chunk is zero, so the full mesh is expected.
    view.cameraPosition = bounds.Center();
    EXPECT_EQ(renderer->MeshFor(view), renderer->GetMesh().get());
    // Straight above the top corner, that corner is the nearest point of the bounds, so the height
    // added is the exact distance. One unit less and one unit more than FarDistance test both
    // sides of the switch.
    view.cameraPosition = bounds.max + vec3(0.0f, LevelDressing::FarDistance - 1.0f, 0.0f);
    EXPECT_EQ(renderer->MeshFor(view), renderer->GetMesh().get());
    view.cameraPosition = bounds.max + vec3(0.0f, LevelDressing::FarDistance + 1.0f, 0.0f);
    EXPECT_EQ(renderer->MeshFor(view), renderer->GetFarMesh().get());
  }
  // Shows that the loop really checked something, and that the scenery is split into more than one
  // chunk.
  EXPECT_GT(chunks, 1);
}

TEST_F(LevelDressingTest, SnowFieldPiecesDrawTheirFarTwinInPlaceOncePastTheFarDistance) {
  int pieces = 0;
  for (engine::MeshRenderer* renderer : root->GetComponentsInChildren<engine::MeshRenderer>()) {
    if (renderer->GetSceneObject().GetName() != "Snow Field") continue;
    // The increment counts the piece and also labels its failures, starting from 0.
    SCOPED_TRACE(pieces++);
    ASSERT_NE(renderer->GetFarMesh(), nullptr);
    EXPECT_LT(renderer->GetFarMesh()->TriangleCount(), renderer->GetMesh()->TriangleCount());
    // Where the mesh is: its vertices are some of the mesh's, covering about the same ground.
    const engine::Bounds near = renderer->GetMesh()->GetBounds(), far = renderer->GetFarMesh()->GetBounds();
    EXPECT_TRUE(glm::all(glm::greaterThanEqual(far.min, near.min)) && glm::all(glm::lessThanEqual(far.max, near.max)));
    // Looser than for the scenery chunks, as leaving out vertices at the edge draws the bounds
    // inwards.
    EXPECT_LT(glm::length(far.min - near.min) + glm::length(far.max - near.max), 4.0f);
    engine::RenderView view;
    view.projection = glm::perspective(glm::radians(60.0f), 0.5625f, 0.3f, 1000.0f);
    const engine::Bounds bounds = renderer->GetBounds();
    // The same placing above the top corner as for the scenery chunks, but measured against the
    // snow field's own far distance.
    view.cameraPosition = bounds.max + vec3(0.0f, SnowField::FarDistance - 1.0f, 0.0f);
    EXPECT_EQ(renderer->MeshFor(view), renderer->GetMesh().get());
    view.cameraPosition = bounds.max + vec3(0.0f, SnowField::FarDistance + 1.0f, 0.0f);
    EXPECT_EQ(renderer->MeshFor(view), renderer->GetFarMesh().get());
  }
  EXPECT_GT(pieces, 1);
}

}  // namespace
