#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/ModelLoader.h"
#include "engine/render/RenderView.h"
#include "engine/render/Shader.h"
#include "engine/scene/Scene.h"
#include "game/penguin/PenguinFactory.h"
#include "game/world/SceneryLibrary.h"

namespace {

// PENGUIN_CONTENT_DIR must expand to the path of the content folder.
const engine::ContentRoot kContent(PENGUIN_CONTENT_DIR);

// Returns paths relative to the content root, such as "models/penguin.gltf". The loader takes this
// form, and the comparisons with the factory's and the scenery library's file names depend on it.
// Subfolders are not searched.
std::vector<std::string> ModelFiles() {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(kContent.GetRoot() / "models")) {
    const std::string extension = entry.path().extension().string();
    if (extension == ".gltf" || extension == ".glb") files.push_back("models/" + entry.path().filename().string());
  }
  return files;
}

TEST(PenguinModelFile, EveryModelInTheContentFolderLoadsWithoutAMessage) {
  const std::vector<std::string> files = ModelFiles();
  EXPECT_FALSE(files.empty());
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    engine::Log log;
    log.SetCapture(true);
    log.SetEcho(false);
    const std::shared_ptr<engine::Model> model = engine::ModelLoader::Load(kContent, file, log);
    // The message after << is evaluated only when the check fails, which is when the list has a
    // first entry to read.
    EXPECT_TRUE(log.Captured().empty()) << log.Captured().front().message;
    EXPECT_FALSE(model->isFallback);
    EXPECT_GT(model->TriangleCount(), 0);
    for (const engine::ModelMesh& mesh : model->meshes) {
      const engine::Bounds& bounds = mesh.mesh->GetBounds();
      EXPECT_TRUE(std::isfinite(bounds.min.x) && std::isfinite(bounds.max.y)) << mesh.name;
    }
    // Every file is the penguin or a scenery piece the levels read, with the nodes it is drawn from.
    if (file == PenguinFactory::ModelFile || file == PenguinFactory::FarModelFile) continue;
    // For "rock_far.glb" the stem is "rock_far"; cutting the four characters of the suffix leaves
    // the kind "rock". The size test keeps a file named just "_far" from ending up with an empty
    // kind.
    std::string kind = std::filesystem::path(file).stem().string();
    const std::string farSuffix = "_far";
    const bool far = kind.size() > farSuffix.size() && kind.ends_with(farSuffix);
    if (far) kind.resize(kind.size() - farSuffix.size());
    // Mapping the kind back to a file name must give the same file. A leftover or misnamed model
    // fails here even if it loads well.
    EXPECT_EQ(far ? SceneryLibrary::FarFileOf(kind) : SceneryLibrary::FileOf(kind), file)
        << "no part of the game reads this model";
    EXPECT_EQ(SceneryLibrary::CheckNodes(kind, *model), "");
  }
}

TEST(PenguinModelFile, PenguinHasEveryNodeItsAnimatorAndLooksDrive) {
  engine::Log log;
  log.SetEcho(false);
  const std::shared_ptr<engine::Model> model = engine::ModelLoader::Load(kContent, PenguinFactory::ModelFile, log);
  ASSERT_FALSE(model->isFallback);
  for (const char* path : PenguinFactory::ModelNodes) EXPECT_GE(model->FindPath(path), 0) << path;

  // The clips address the model below the animated "Child" object.
  const auto controller = engine::AnimatorControllerLoader::Load(kContent, "animators/penguin.json", log);
  ASSERT_NE(controller, nullptr);
  const std::string prefix = "Child/";
  int channels = 0;
  for (const engine::AnimationClip& clip : controller->clips)
    for (const engine::AnimationChannel& channel : clip.channels) {
      // This is a starts-with test. It must stop the test on failure, because the substr below
      // throws if the path is shorter than the prefix. "Child/Body" is looked up in the model as
      // "Body".
      ASSERT_EQ(channel.path.rfind(prefix, 0), 0u) << channel.path;
      EXPECT_GE(model->FindPath(channel.path.substr(prefix.size())), 0) << clip.name << ": " << channel.path;
      ++channels;
    }
  // Without channels the loops above would check nothing and still pass.
  EXPECT_GT(channels, 0);
  // The scarf and the hat take the racer's colour.
  const int accent = model->FindMaterial("Accent");
  ASSERT_GE(accent, 0);
  for (const char* part : {"Body/Scarf", "Body/Head/Hat"}) {
    const engine::ModelNode& node = model->nodes[static_cast<std::size_t>(model->FindPath(part))];
    ASSERT_GE(node.mesh, 0) << part;
    // The accent must be the mesh's only material, so that the tint covers the whole part and
    // nothing else.
    EXPECT_EQ(model->meshes[static_cast<std::size_t>(node.mesh)].materials, std::vector<int>{accent}) << part;
  }
  // A few hundred to about two thousand triangles keep four penguins cheap to draw.
  EXPECT_LE(model->TriangleCount(), 2500);
}

TEST(PenguinModelFile, FarTwinHasTheSameMeshedNodesAndColoursWithFarFewerTriangles) {
  engine::Log log;
  log.SetEcho(false);
  const auto model = engine::ModelLoader::Load(kContent, PenguinFactory::ModelFile, log);
  const auto far = engine::ModelLoader::Load(kContent, PenguinFactory::FarModelFile, log);
  ASSERT_FALSE(model->isFallback);
  ASSERT_FALSE(far->isFallback);
  for (const engine::ModelNode& node : model->nodes) {
    SCOPED_TRACE(node.name);
    // Nodes are matched by name, since the two files may number their nodes differently.
    const int twin = far->FindNode(node.name);
    ASSERT_GE(twin, 0);
    const engine::ModelNode& farNode = far->nodes[static_cast<std::size_t>(twin)];
    EXPECT_EQ(farNode.mesh >= 0, node.mesh >= 0);
    // A failed EXPECT does not stop the test, so this also keeps a negative index from reaching
    // the mesh lists when only one twin has a mesh.
    if (node.mesh < 0 || farNode.mesh < 0) continue;
    const auto& near = model->meshes[static_cast<std::size_t>(node.mesh)];
    const auto& coarse = far->meshes[static_cast<std::size_t>(farNode.mesh)];
    // The same materials (the accent tint finds the same parts), fewer triangles.
    std::vector<std::string> nearMaterials, farMaterials;
    // Material indices belong to their own file, so they are turned into names before comparing.
    // The order counts too.
    for (int m : near.materials) nearMaterials.push_back(model->materials[static_cast<std::size_t>(m)].name);
    for (int m : coarse.materials) farMaterials.push_back(far->materials[static_cast<std::size_t>(m)].name);
    EXPECT_EQ(farMaterials, nearMaterials);
    EXPECT_LT(coarse.mesh->indices.size(), near.mesh->indices.size());
  }
  // The far model must have less than half the triangles in total: for 2000 near, at most 999 far.
  EXPECT_LT(far->TriangleCount() * 2, model->TriangleCount());
}

class PenguinLooksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.GetLog().SetCapture(true);
    scene.GetLog().SetEcho(false);
  }
  // Leaves options.model and options.farModel unset and the scene without a content root. The hat
  // test still expects the named parts to exist and nothing to be logged.
  PenguinParts Build(bool wearsHat) {
    PenguinFactory::Options options;
    options.material = material;
    options.accentColor = engine::vec4(0.85f, 0.25f, 0.3f, 1.0f);
    options.wearsHat = wearsHat;
    return PenguinFactory::Build(scene, options);
  }
  engine::Scene scene;
  std::shared_ptr<engine::Material> material = std::make_shared<engine::Material>(nullptr);
};

TEST_F(PenguinLooksTest, ScarfWearsTheRacersColourAndOnlyAHatWearerShowsTheHat) {
  const int colorId = engine::Shader::PropertyToID("_Color");
  for (bool wearsHat : {true, false}) {
    SCOPED_TRACE(wearsHat);
    const PenguinParts parts = Build(wearsHat);
    engine::Transform* scarf = parts.child->GetTransform().Find("Scarf");
    engine::Transform* hat = parts.child->GetTransform().Find("Hat");
    engine::Transform* head = parts.child->GetTransform().Find("Head");
    ASSERT_TRUE(scarf && hat && head);
    const auto* tinted = scarf->GetSceneObject().GetComponent<engine::MeshRenderer>();
    ASSERT_NE(tinted, nullptr);
    ASSERT_NE(tinted->GetOverrides(), nullptr);
    EXPECT_EQ(tinted->GetOverrides()->GetColor(colorId), engine::vec4(0.85f, 0.25f, 0.3f, 1.0f));
    // The colour sits in overrides on single renderers, not in the material, which all penguins
    // built here share. A part without the accent therefore has no overrides at all.
    EXPECT_EQ(head->GetSceneObject().GetComponent<engine::MeshRenderer>()->GetOverrides(), nullptr);
    // The hat object is built either way and merely inactive on a penguin that wears none, so
    // looking it up succeeds in both rounds.
    EXPECT_EQ(hat->GetSceneObject().IsActiveSelf(), wearsHat);
  }
  EXPECT_TRUE(scene.GetLog().Captured().empty());
}

TEST_F(PenguinLooksTest, PartsSmallOnScreenAreDrawnFromTheFarTwin) {
  // Has to come before LoadModel and LoadFarModel, which are given only the scene and find their
  // files through its content root.
  scene.SetContent(kContent);
  PenguinFactory::Options options;
  options.material = material;
  options.model = PenguinFactory::LoadModel(scene);
  options.farModel = PenguinFactory::LoadFarModel(scene);
  ASSERT_NE(options.farModel, nullptr);
  const PenguinParts parts = PenguinFactory::Build(scene, options);
  engine::Transform* body = parts.child->GetTransform().Find("Body");
  ASSERT_NE(body, nullptr);
  const auto* renderer = body->GetSceneObject().GetComponent<engine::MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  ASSERT_NE(renderer->GetFarMesh(), nullptr);
  const engine::vec3 centre = renderer->GetBounds().Center();
  struct Case {
    float distance;
    bool far;
  };
  // A 60 degree view: the body (about 2 units) is 75 pixels of 960 tall about 25 units away.
  for (const Case& c : {Case{4.0f, false}, Case{15.0f, false}, Case{40.0f, true}, Case{200.0f, true}}) {
    SCOPED_TRACE(c.distance);
    engine::RenderView view;
    // One unit at distance 1 covers 960 / (2 · tan 30°), about 831 pixels. A body of 2 units is
    // then about 111 pixels tall at distance 15 and 42 at 40, which lie on either side of 75.
    view.projection = glm::perspective(glm::radians(60.0f), 540.0f / 960.0f, 0.3f, 500.0f);
    // Measured from the centre of the renderer's bounds, not from the penguin's root, so that
    // c.distance is the true distance to the body.
    view.cameraPosition = centre - engine::vec3(0.0f, 0.0f, c.distance);
    EXPECT_EQ(renderer->MeshFor(view), c.far ? renderer->GetFarMesh().get() : renderer->GetMesh().get());
  }
  EXPECT_TRUE(scene.GetLog().Captured().empty());
}

TEST_F(PenguinLooksTest, MissingModelFileIsNamedOnceAndTheStandInKeepsTheAnimatedNodes) {
  engine::Scene bare;
  // Points to a folder that is expected not to exist, so loading has to take the fallback path.
  bare.SetContent(engine::ContentRoot(std::filesystem::temp_directory_path() / "no-content-here"));
  bare.GetLog().SetCapture(true);
  bare.GetLog().SetEcho(false);
  const std::shared_ptr<const engine::Model> model = PenguinFactory::LoadModel(bare);
  EXPECT_TRUE(model->isFallback);
  const auto errors = bare.GetLog().Messages(engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("models/penguin.gltf"), std::string::npos);
  for (const char* path : PenguinFactory::ModelNodes) EXPECT_GE(model->FindPath(path), 0) << path;
  EXPECT_GT(model->TriangleCount(), 0);
}

}  // namespace
