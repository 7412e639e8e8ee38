/*
 * Checks the scenery's model files and how the library copes with bad ones. The first tests load
 * the real content folder through SceneryLibrary and look at the node trees: variants, shadows,
 * gate parts, and far models against near ones. The later tests copy single pieces into a
 * temporary content folder, damage or leave out a file there, and expect exactly one error naming
 * it and a model that can still be drawn. Log capture is switched on before content is set, so
 * loading messages can be counted.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/Model.h"
#include "engine/scene/Scene.h"
#include "game/world/SceneryKit.h"
#include "game/world/SceneryLibrary.h"
#include "support/TempDirectory.h"

namespace {

using engine::Model;
using engine::ModelNode;

// Every model the scenery reads, and what it is.
const char* const kPieces[] = {"pine_small", "pine", "pine_tall", "rock", "mound", "flag", "fence", "edge_pole"};
// Kept apart from the pieces because gates are built from named parts and drawn with AddGate,
// which takes a width and a height.
const char* const kGates[] = {"finish_arch", "start_gate"};

// Looks only at direct children of the node with index `parent`, and returns the first match or
// null. The pointer goes into the model's own node list, so it is good only as long as that list
// is unchanged.
const ModelNode* ChildNamed(const Model& model, int parent, const std::string& name) {
  for (const ModelNode& node : model.nodes)
    if (node.parent == parent && node.name == name) return &node;
  return nullptr;
}

// A shadow: a 4-corner quad facing up, texture coordinates across it, partly see-through.
void ExpectShadowQuad(const Model& model, const ModelNode& shadow) {
  // A negative index means a node without a mesh, so this has to stop the function before the
  // index is used below.
  ASSERT_GE(shadow.mesh, 0);
  const engine::Mesh& mesh = *model.meshes[static_cast<std::size_t>(shadow.mesh)].mesh;
  EXPECT_EQ(mesh.VertexCount(), 4);
  EXPECT_EQ(mesh.TriangleCount(), 2);
  ASSERT_EQ(mesh.uvs.size(), 4u);
  // Corners 0 and 2 are opposite ones, so together they show that the texture spans the whole
  // quad.
  EXPECT_EQ(mesh.uvs[0], engine::vec2(0.0f, 0.0f));
  EXPECT_EQ(mesh.uvs[2], engine::vec2(1.0f, 1.0f));
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_GT(mesh.normals[i].y, 0.99f);
    EXPECT_GT(mesh.colors[i].w, 0.1f);
  }
}

// Reads the real content folder, and captures the log so that a test can require that loading said
// nothing.
class SceneryModelFile : public testing::Test {
 protected:
  void SetUp() override {
    scene.GetLog().SetCapture(true);
    scene.GetLog().SetEcho(false);
    scene.SetContent(engine::ContentRoot(PENGUIN_CONTENT_DIR));
  }
  engine::Scene scene;
};

TEST_F(SceneryModelFile, EveryPieceHasVariantsWithAMeshAndAShadow) {
  for (const char* kind : kPieces) {
    SCOPED_TRACE(kind);
    const Model& model = scene.GetSystem<SceneryLibrary>().Get(kind);
    ASSERT_FALSE(model.isFallback);
    // An empty string means that the nodes the kind is drawn from were found.
    EXPECT_EQ(SceneryLibrary::CheckNodes(kind, model), "");
    int roots = 0;
    for (std::size_t i = 0; i < model.nodes.size(); ++i) {
      const ModelNode& root = model.nodes[i];
      // Each root node is one variant of the piece; nodes with a parent are parts of a variant and
      // are reached through it.
      if (root.parent >= 0) continue;
      ++roots;
      // The variant's mesh sits on the root itself, not on a child.
      EXPECT_GE(root.mesh, 0) << root.name;
      const ModelNode* shadow = ChildNamed(model, static_cast<int>(i), "Shadow");
      // The test road's poles stand without shadows; everything else casts one.
      if (std::string(kind) == "edge_pole") {
        EXPECT_EQ(shadow, nullptr);
      } else {
        ASSERT_NE(shadow, nullptr) << root.name;
        ExpectShadowQuad(model, *shadow);
      }
    }
    EXPECT_GE(roots, 1);
  }
  // The test road places its poles by side.
  const Model& poles = scene.GetSystem<SceneryLibrary>().Get("edge_pole");
  // FindNode gives a node index, so 0 is a valid find and a negative number means there is no such
  // node.
  EXPECT_GE(poles.FindNode("PoleLeft"), 0);
  EXPECT_GE(poles.FindNode("PoleRight"), 0);
  EXPECT_TRUE(scene.GetLog().Captured().empty());
}

TEST_F(SceneryModelFile, GatesHaveTwoPostsWithShadowsAndABannerBetweenTheirTops) {
  for (const char* kind : kGates) {
    SCOPED_TRACE(kind);
    const Model& model = scene.GetSystem<SceneryLibrary>().Get(kind);
    ASSERT_FALSE(model.isFallback);
    // The three indices are checked before use: a -1 cast to std::size_t would become a huge index
    // into the node list.
    const int left = model.FindNode("PostLeft"), right = model.FindNode("PostRight"), banner = model.FindNode("Banner");
    ASSERT_GE(left, 0);
    ASSERT_GE(right, 0);
    ASSERT_GE(banner, 0);
    const ModelNode& l = model.nodes[static_cast<std::size_t>(left)];
    const ModelNode& r = model.nodes[static_cast<std::size_t>(right)];
    const ModelNode& b = model.nodes[static_cast<std::size_t>(banner)];
    EXPECT_LT(l.position.x, -4.0f) << "the left post stands at -x";
    EXPECT_GT(r.position.x, 4.0f);
    EXPECT_GT(b.position.y, 4.0f) << "the banner's height is the gate's";
    // Positions are relative to the parent, so left, right and banner can be compared only if they
    // share one.
    EXPECT_EQ(l.parent, r.parent);
    EXPECT_EQ(l.parent, b.parent);
    for (int post : {left, right}) {
      const ModelNode* shadow = ChildNamed(model, post, "Shadow");
      ASSERT_NE(shadow, nullptr);
      ExpectShadowQuad(model, *shadow);
    }
    EXPECT_GE(b.mesh, 0);
  }
  EXPECT_TRUE(scene.GetLog().Captured().empty());
}

// The names of `model`'s nodes with their parents' and whether each has a mesh, in order.
std::vector<std::string> NodeTree(const Model& model) {
  // One entry per node, such as "Banner (mesh)" for a root with a mesh or "PostLeft/Shadow (mesh)"
  // for a child. Comparing two such lists compares names, direct parents, order and the presence
  // of meshes at once.
  std::vector<std::string> tree;
  for (const ModelNode& node : model.nodes)
    tree.push_back((node.parent >= 0 ? model.nodes[static_cast<std::size_t>(node.parent)].name + "/" : "") + node.name +
                   (node.mesh >= 0 ? " (mesh)" : ""));
  return tree;
}

TEST_F(SceneryModelFile, FarPiecesAreTheNearOnesWithFewerTriangles) {
  std::vector<const char*> kinds(std::begin(kPieces), std::end(kPieces));
  kinds.insert(kinds.end(), std::begin(kGates), std::end(kGates));
  for (const char* kind : kinds) {
    // The poles are left out of the comparison between near and far.
    if (std::string(kind) == "edge_pole") continue;
    SCOPED_TRACE(kind);
    SceneryLibrary& library = scene.GetSystem<SceneryLibrary>();
    const Model& near = library.Get(kind);
    const Model& far = library.GetFar(kind);
    // GetFar hands back the near model itself when it has no usable far file, so equal addresses
    // would make every comparison below pass or fail for the wrong reason.
    ASSERT_NE(&near, &far) << "no far file was read";
    ASSERT_FALSE(far.isFallback);
    // Same variants (a placement picks the same one), parts, poses and shadows...
    EXPECT_EQ(NodeTree(far), NodeTree(near));
    // The bound on both lists keeps the loop in range even if the tree comparison above has
    // failed, since EXPECT_EQ doesn't stop the test.
    for (std::size_t i = 0; i < near.nodes.size() && i < far.nodes.size(); ++i) {
      EXPECT_EQ(far.nodes[i].position, near.nodes[i].position) << near.nodes[i].name;
      EXPECT_EQ(far.nodes[i].scale, near.nodes[i].scale) << near.nodes[i].name;
    }
    std::vector<std::string> nearMaterials, farMaterials;
    for (const auto& material : near.materials) nearMaterials.push_back(material.name);
    for (const auto& material : far.materials) farMaterials.push_back(material.name);
    EXPECT_EQ(farMaterials, nearMaterials);
    engine::Mesh nearModels, nearShadows, farModels, farShadows;
    for (std::size_t i = 0; i < near.nodes.size(); ++i)
      if (near.nodes[i].parent < 0) {
        // The same root index is used for both models, which works because their trees match. All
        // variants are gathered into one mesh per model, so sizes and triangle counts below are
        // totals.
        SceneryKit::AddRoot(near, static_cast<int>(i), glm::mat4(1.0f), nearModels, nearShadows);
        SceneryKit::AddRoot(far, static_cast<int>(i), glm::mat4(1.0f), farModels, farShadows);
      }
    EXPECT_EQ(farShadows.positions, nearShadows.positions);
    // ...about as big, with fewer triangles.
    nearModels.RecalculateBounds();
    farModels.RecalculateBounds();
    // The diagonal of the near bounds sets the scale: with a diagonal of 5, each far corner may
    // lie less than 0.5 from its near one.
    const float size = glm::length(nearModels.GetBounds().Size());
    EXPECT_LT(glm::length(farModels.GetBounds().max - nearModels.GetBounds().max), size * 0.1f);
    EXPECT_LT(glm::length(farModels.GetBounds().min - nearModels.GetBounds().min), size * 0.1f);
    // At least about a quarter of the triangles must go: from 400 near ones, at most 299 may be
    // left.
    EXPECT_LT(farModels.TriangleCount(), nearModels.TriangleCount() * 3 / 4);
  }
  EXPECT_TRUE(scene.GetLog().Captured().empty());
}

TEST(SceneryFarModel, AMissingOrMismatchedFarFileIsNamedOnceAndTheNearPieceIsDrawnFar) {
  // Each case: what stands in content/models/pine_far.gltf (nothing, or another piece's file).
  for (const char* far : {"", "rock"}) {
    SCOPED_TRACE(far);
    TempDirectory content;
    std::filesystem::create_directories(content / "models");
    const std::filesystem::path source = std::filesystem::path(PENGUIN_CONTENT_DIR) / "models";
    for (const char* extension : {".gltf", ".bin"})
      std::filesystem::copy_file(source / (std::string("pine") + extension),
                                 content / "models" / (std::string("pine") + extension));
    // An empty name leaves pine_far.gltf out altogether. Otherwise the other piece's file is put
    // under that name, while its .bin keeps its own name, the one the copied file still refers to.
    if (*far) {
      std::filesystem::copy_file(source / (std::string(far) + ".gltf"), content / "models/pine_far.gltf");
      std::filesystem::copy_file(source / (std::string(far) + ".bin"),
                                 content / ("models/" + std::string(far) + ".bin"));
    }
    engine::Scene scene;
    scene.GetLog().SetCapture(true);
    scene.GetLog().SetEcho(false);
    scene.SetContent(engine::ContentRoot(content.Path()));
    SceneryLibrary& library = scene.GetSystem<SceneryLibrary>();
    // Addresses are compared: the far request must return the very same near model, not a copy.
    EXPECT_EQ(&library.GetFar("pine"), &library.Get("pine"));
    // A second request must not add another error, which the count below would show.
    library.GetFar("pine");
    const std::vector<std::string> errors = scene.GetLog().Messages(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'models/pine_far.gltf'"), std::string::npos) << errors[0];
  }
}

// The order matters: NameOf uses these values as indices into its list of names.
enum class Fault { Missing, BrokenJson, MissingBuffer, NoUsableNodes };

struct BadFileCase {
  const char* kind;
  Fault fault;
};

// Gives names such as "rock_BrokenJson". GoogleTest needs them unique and made of letters, digits
// and underscores, which kind and fault together provide.
std::string NameOf(const testing::TestParamInfo<BadFileCase>& info) {
  const char* faults[] = {"Missing", "BrokenJson", "MissingBuffer", "NoUsableNodes"};
  return std::string(info.param.kind) + "_" + faults[static_cast<int>(info.param.fault)];
}

// Pairs every kind with every fault: 10 kinds times 4 faults give 40 cases.
std::vector<BadFileCase> BadFileCases() {
  std::vector<BadFileCase> cases;
  for (const char* kind : kPieces)
    for (Fault fault : {Fault::Missing, Fault::BrokenJson, Fault::MissingBuffer, Fault::NoUsableNodes})
      cases.push_back({kind, fault});
  for (const char* kind : kGates)
    for (Fault fault : {Fault::Missing, Fault::BrokenJson, Fault::MissingBuffer, Fault::NoUsableNodes})
      cases.push_back({kind, fault});
  return cases;
}

class SceneryBadModelFile : public testing::TestWithParam<BadFileCase> {};

// Starts from a good copy of the piece, applies one fault, and then asks the library for it as the
// game would.
TEST_P(SceneryBadModelFile, IsNamedInOneErrorAndAStandInIsDrawn) {
  const BadFileCase& test = GetParam();
  const std::string kind = test.kind;
  const bool gate = kind == "finish_arch" || kind == "start_gate";
  TempDirectory content;
  std::filesystem::create_directories(content / "models");
  const std::filesystem::path source = std::filesystem::path(PENGUIN_CONTENT_DIR) / "models";
  const std::filesystem::path file = content / ("models/" + kind + ".gltf");
  std::filesystem::copy_file(source / (kind + ".gltf"), file);
  std::filesystem::copy_file(source / (kind + ".bin"), content / ("models/" + kind + ".bin"));
  switch (test.fault) {
    case Fault::Missing:
      std::filesystem::remove(file);
      break;
    case Fault::BrokenJson: {
      // Opening the stream empties the file, and the text written ends inside the "nodes" array,
      // so it can't be parsed.
      std::ofstream(file) << "{\"asset\": {\"version\": \"2.0\"}, \"nodes\": [";
      break;
    }
    case Fault::MissingBuffer:
      // The .gltf stays and is valid JSON, but the buffer it refers to can't be read.
      std::filesystem::remove(content / ("models/" + kind + ".bin"));
      break;
    case Fault::NoUsableNodes: {
      // Read fine, but without what the piece is drawn from.
      nlohmann::json document = nlohmann::json::parse(std::ifstream(file));
      // For a gate, "Post" matches none of PostLeft, PostRight and Banner. For the other kinds
      // every node, roots included, is now called "Shadow", which leaves nothing to draw as the
      // piece itself.
      for (nlohmann::json& node : document["nodes"]) node["name"] = gate ? "Post" : "Shadow";
      std::ofstream(file) << document.dump();
      break;
    }
  }

  engine::Scene scene;
  scene.GetLog().SetCapture(true);
  scene.GetLog().SetEcho(false);
  scene.SetContent(engine::ContentRoot(content.Path()));
  SceneryLibrary& library = scene.GetSystem<SceneryLibrary>();
  const Model& model = library.Get(kind);
  // Asked again (every level load asks), it is not reported again.
  library.Get(kind);
  const std::vector<std::string> errors = scene.GetLog().Messages(engine::LogLevel::Error);
  // Stops here on an empty list, because errors[0] is read next.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("'models/" + kind + ".gltf'"), std::string::npos) << errors[0];
  EXPECT_EQ(scene.GetLog().Captured().size(), 1u) << "no further warnings follow";
  EXPECT_TRUE(model.isFallback);
  // The fallback has to pass the same node check as a real file, so that the drawing code below
  // can treat both alike.
  EXPECT_EQ(SceneryLibrary::CheckNodes(kind, model), "");

  // The stand-in draws where the piece stands, with a shadow (the poles have none).
  engine::Mesh models, shadows;
  if (gate)
    SceneryKit::AddGate(model, glm::mat4(1.0f), 14.0f, 6.0f, models, shadows);
  else
    SceneryKit::Add(model, glm::mat4(1.0f), 1.0f, models, shadows);
  ASSERT_GT(models.TriangleCount(), 0);
  models.RecalculateBounds();
  EXPECT_NEAR(models.GetBounds().min.y, 0.0f, 0.5f);
  EXPECT_GT(models.GetBounds().max.y, 0.3f);
  if (gate) {
    // The posts' centres stand 14 apart and half a post sticks out at each end, so a width of 14.6
    // means posts 0.6 across.
    EXPECT_NEAR(models.GetBounds().Size().x, 14.6f, 0.2f);
    // Two posts with a 4-corner shadow each.
    EXPECT_EQ(shadows.VertexCount(), 8);
  } else {
    EXPECT_EQ(shadows.VertexCount(), kind == "edge_pole" ? 0 : 4);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryFile, SceneryBadModelFile, testing::ValuesIn(BadFileCases()), NameOf);

}  // namespace
