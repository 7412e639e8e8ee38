#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "game/flow/LevelTemplateBuilder.h"

namespace {

using engine::vec3;

// The practice road with a rock obstacle and a snow bank on it.
class LevelDressingTest : public testing::Test {
 protected:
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
  int SceneryVerticesIn(const engine::SceneObject& object, float margin, float fromHeight) const {
    const auto* box = object.GetComponent<engine::BoxCollider>();
    const glm::mat4 toBox = object.GetTransform().GetWorldToLocalMatrix();
    int count = 0;
    for (engine::MeshRenderer* renderer : root->GetComponentsInChildren<engine::MeshRenderer>()) {
      if (renderer->GetSceneObject().GetName().rfind("Scenery ", 0) != 0 ||
          renderer->GetSceneObject().GetName().rfind("Scenery Shadows", 0) == 0)
        continue;
      const glm::mat4 toWorld = renderer->GetTransform().GetLocalToWorldMatrix();
      for (const vec3& p : renderer->GetMesh()->positions) {
        const vec3 local = vec3(toBox * toWorld * glm::vec4(p, 1.0f)) - box->center;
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
  ASSERT_EQ(boxes.size(), 3u);
  for (engine::SceneObject* box : boxes) {
    SCOPED_TRACE(box->GetName());
    // No draw call of its own: its look is part of a scenery chunk's mesh...
    EXPECT_EQ(box->GetComponent<engine::MeshRenderer>(), nullptr);
    // ...standing where its collider is, as tall as it.
    EXPECT_GT(SceneryVerticesIn(*box, 0.3f, 0.0f), 6);
    EXPECT_GT(SceneryVerticesIn(*box, 0.3f, 0.9f), 0);
  }
  EXPECT_TRUE(scene.GetLog().Messages(engine::LogLevel::Error).empty());
}

}  // namespace
