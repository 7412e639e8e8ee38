/*
 * Exercises model files from both ends: models written by ModelWriter and read back, and a small
 * hand-made glTF document that is loaded whole or damaged in one place. Files go into the
 * fixture's temporary directory and are loaded by a name relative to it, while the fixture's log
 * captures what the loader reports. A failed load is expected to give a usable model marked as a
 * fallback plus exactly one error, so the tests look at the returned model and the log together.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/ModelLoader.h"
#include "engine/render/ModelWriter.h"
#include "engine/scene/Scene.h"
#include "support/TempDirectory.h"

namespace engine {
namespace {

using nlohmann::json;

// Two nodes: a root "Body" with a two-material mesh and a turned, moved child "Head" without one.
Model SmallModel() {
  Model model;
  model.materials = {{"Back", vec4(0.1f, 0.2f, 0.3f, 1.0f)}, {"Belly", vec4(1.0f, 1.0f, 1.0f, 1.0f)}};
  Mesh mesh;
  MeshBuilder::Append(mesh, MeshBuilder::Box(vec3(1.0f)));
  const auto half = static_cast<std::uint32_t>(mesh.indices.size());
  MeshBuilder::Append(mesh, MeshBuilder::Ellipsoid(vec3(0.5f), 8, 4), glm::translate(glm::mat4(1.0f), vec3(2, 0, 0)));
  // Without coordinates here the writer has none to emit, which the "plain.gltf" check for a
  // missing TEXCOORD_0 depends on.
  mesh.uvs.clear();
  // Each pair is a first index and an index count. The box takes the indices before half and the
  // ellipsoid the rest, in the same order as the material list {0, 1} below.
  mesh.subMeshes = {{0, half}, {half, static_cast<std::uint32_t>(mesh.indices.size()) - half}};
  mesh.RecalculateBounds();
  model.meshes.push_back({"Body", std::make_shared<Mesh>(mesh), {0, 1}});
  // The number after the name is the parent's index and the last one the mesh's index; -1 means
  // none. Body is therefore a root with mesh 0, and Head a child of node 0 without a mesh.
  model.nodes.push_back({"Body", -1, vec3(0.0f), Math::Identity, vec3(1.0f), 0});
  model.nodes.push_back({"Head", 0, vec3(0.5f, 1.5f, 0.25f), Math::Euler(vec3(10.0f, 30.0f, -20.0f)), vec3(2.0f), -1});
  return model;
}

class ModelLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Capture has to be on before a load, since the tests read the messages back afterwards.
    log.SetCapture(true);
    log.SetEcho(false);
  }
  std::shared_ptr<Model> Load(const std::string& file) { return ModelLoader::Load(ContentRoot(dir.Path()), file, log); }

  // GoogleTest makes a new fixture object for each test, so files and captured messages do not
  // carry over between tests.
  TempDirectory dir;
  Log log;
};

TEST_F(ModelLoaderTest, WrittenModelReadsBackWithNodesPosesMeshesAndMaterialColours) {
  const Model written = SmallModel();
  std::string error;
  ASSERT_TRUE(ModelWriter::Write(written, (dir / "small.gltf").string(), error)) << error;
  EXPECT_TRUE(std::filesystem::exists(dir / "small.bin"));

  const std::shared_ptr<Model> read = Load("small.gltf");
  // Nothing at all may be logged for a good file, not even below error level.
  EXPECT_TRUE(log.Captured().empty());
  ASSERT_FALSE(read->isFallback);
  EXPECT_EQ(read->source, "small.gltf");
  ASSERT_EQ(read->nodes.size(), 2u);
  EXPECT_EQ(read->FindPath("Body/Head"), 1);
  EXPECT_EQ(read->PathOf(1), "Body/Head");
  const ModelNode& head = read->nodes[1];
  EXPECT_NEAR(glm::distance(head.position, written.nodes[1].position), 0.0f, 1e-4f);
  // Compared as an angle because a quaternion and its negative describe the same turn.
  EXPECT_NEAR(Math::Angle(head.rotation, written.nodes[1].rotation), 0.0f, 0.01f);
  EXPECT_EQ(head.scale, vec3(2.0f));
  EXPECT_EQ(head.mesh, -1);

  ASSERT_EQ(read->materials.size(), 2u);
  EXPECT_EQ(read->materials[1].name, "Belly");
  EXPECT_EQ(read->FindMaterial("Back"), 0);
  const Mesh& mesh = *read->meshes[0].mesh;
  EXPECT_EQ(read->meshes[0].materials, (std::vector<int>{0, 1}));
  EXPECT_EQ(mesh.TriangleCount(), written.meshes[0].mesh->TriangleCount());
  // Two sub-meshes went in and one comes back: the material colours now sit in the vertices, while
  // the material list still names both.
  EXPECT_EQ(mesh.SubMeshCount(), 1);
  // The box took the first material's colour, the ellipsoid beside it the second's.
  for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
    // The box ends at x = 0.5 and the ellipsoid, centred at 2 with half-axis 0.5, starts at 1.5,
    // so 1.0 separates them cleanly.
    const vec4 expected = mesh.positions[i].x > 1.0f ? vec4(1.0f) : vec4(0.1f, 0.2f, 0.3f, 1.0f);
    ASSERT_NEAR(glm::distance(mesh.colors[i], expected), 0.0f, 1e-4f) << i;
  }
  // Positions come back in the world's frame, faces still facing out.
  EXPECT_NEAR(mesh.GetBounds().max.x, 2.5f, 1e-4f);
  // The asymmetric x range also shows that writing and reading undo each other's mirroring.
  // Mirrored on one trip only, it would run from -2.5 to 0.5.
  EXPECT_NEAR(mesh.GetBounds().min.x, -0.5f, 1e-4f);
  Mesh recomputed = mesh;
  // Normals rebuilt on a copy follow the index order. A dot product above 0.5 keeps the stored
  // ones within 60 degrees of them, which leaves room for smooth shading but not for a flipped
  // face.
  recomputed.RecalculateNormals();
  for (std::size_t i = 0; i < mesh.normals.size(); ++i)
    ASSERT_GT(glm::dot(mesh.normals[i], recomputed.normals[i]), 0.5f);
}

TEST_F(ModelLoaderTest, TextureCoordinatesAreWrittenOnlyWhenTheMeshHasThemAndReadBack) {
  Model written = SmallModel();
  std::string error;
  ASSERT_TRUE(ModelWriter::Write(written, (dir / "plain.gltf").string(), error)) << error;
  EXPECT_EQ(json::parse(std::ifstream(dir / "plain.gltf")).dump().find("TEXCOORD_0"), std::string::npos);

  Mesh quad = MeshBuilder::Quad(2.0f, 1.0f);
  written.meshes[0].mesh = std::make_shared<Mesh>(quad);
  // The old list had one entry for each of the two sub-meshes, so it is replaced together with the
  // mesh.
  written.meshes[0].materials = {1};
  ASSERT_TRUE(ModelWriter::Write(written, (dir / "quad.gltf").string(), error)) << error;
  const std::shared_ptr<Model> read = Load("quad.gltf");
  ASSERT_FALSE(read->isFallback);
  const Mesh& mesh = *read->meshes[0].mesh;
  ASSERT_EQ(mesh.uvs.size(), quad.uvs.size());
  // Each corner keeps its own coordinates.
  for (std::size_t i = 0; i < quad.positions.size(); ++i)
    for (std::size_t j = 0; j < mesh.positions.size(); ++j)
      if (glm::distance(mesh.positions[j], quad.positions[i]) < 1e-5f) {
        // Corners are paired by position, so the test does not depend on the order in which
        // vertices come back.
        EXPECT_EQ(mesh.uvs[j], quad.uvs[i]) << i;
      }
}

TEST_F(ModelLoaderTest, InstantiateBuildsTheNodeTreeWithRenderers) {
  const Model model = SmallModel();
  Scene scene;
  SceneObject& parent = scene.CreateObject("Parent");
  const auto objects = model.Instantiate(scene, &parent.GetTransform(), nullptr);
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0]->GetName(), "Body");
  // A node with parent -1 hangs under the transform passed in; other nodes hang under the object
  // made for their parent's index.
  EXPECT_EQ(objects[0]->GetTransform().GetParent(), &parent.GetTransform());
  EXPECT_EQ(objects[1]->GetTransform().GetParent(), &objects[0]->GetTransform());
  EXPECT_EQ(objects[1]->GetTransform().GetLocalPosition(), vec3(0.5f, 1.5f, 0.25f));
  EXPECT_NE(objects[0]->GetComponent<MeshRenderer>(), nullptr);
  EXPECT_EQ(objects[1]->GetComponent<MeshRenderer>(), nullptr);
}

// A valid one-triangle file: three positions in "tri.bin", indexed by three shorts.
struct TriangleFile {
  // Kept as an editable tree apart from the raw bytes, so a test can damage either one before Save
  // writes them.
  json document;
  std::vector<unsigned char> buffer;
};

TriangleFile Triangle() {
  TriangleFile file;
  const float positions[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  // The fourth value is padding: three indices take 6 bytes and the array 8, giving 36 + 8 = 44 in
  // the buffer. The second view's length of 6 leaves the padding out.
  const std::uint16_t indices[4] = {0, 1, 2, 0};
  file.buffer.resize(44);
  std::memcpy(file.buffer.data(), positions, 36);
  std::memcpy(file.buffer.data() + 36, indices, 8);
  // Accessor 0 reads the positions through view 0 as floats (5126), 3 x 12 = 36 bytes; accessor 1
  // reads the indices through view 1 as unsigned shorts (5123), 3 x 2 = 6 bytes.
  file.document = {
      {"asset", {{"version", "2.0"}}},
      {"scene", 0},
      {"scenes", {{{"nodes", {0}}}}},
      {"nodes", {{{"name", "Tri"}, {"mesh", 0}}}},
      {"meshes", {{{"primitives", {{{"attributes", {{"POSITION", 0}}}, {"indices", 1}, {"material", 0}}}}}}},
      {"materials", {{{"name", "Red"}, {"pbrMetallicRoughness", {{"baseColorFactor", {1, 0, 0, 1}}}}}}},
      {"accessors",
       {{{"bufferView", 0}, {"componentType", 5126}, {"count", 3}, {"type", "VEC3"}},
        {{"bufferView", 1}, {"componentType", 5123}, {"count", 3}, {"type", "SCALAR"}}}},
      {"bufferViews",
       {{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", 36}},
        {{"buffer", 0}, {"byteOffset", 36}, {"byteLength", 6}}}},
      {"buffers", {{{"uri", "tri.bin"}, {"byteLength", 44}}}},
  };
  return file;
}

// Only the document's name can be chosen; the bytes go to "tri.bin" because the document's uri
// points there. Both streams are closed by the time this returns, so a load can follow directly.
void Save(const TempDirectory& dir, const TriangleFile& file, const std::string& name = "tri.gltf") {
  std::ofstream(dir / name) << file.document.dump();
  std::ofstream bin(dir / "tri.bin", std::ios::binary);
  bin.write(reinterpret_cast<const char*>(file.buffer.data()), static_cast<std::streamsize>(file.buffer.size()));
}

TEST_F(ModelLoaderTest, HandWrittenTriangleLoadsWithMaterialColourAndMadeNormals) {
  Save(dir, Triangle());
  const std::shared_ptr<Model> model = Load("tri.gltf");
  ASSERT_FALSE(model->isFallback) << (log.Captured().empty() ? "" : log.Captured()[0].message);
  ASSERT_EQ(model->TriangleCount(), 1);
  const Mesh& mesh = *model->meshes[0].mesh;
  EXPECT_EQ(mesh.colors[0], vec4(1.0f, 0.0f, 0.0f, 1.0f));
  // Mirrored in x, the file's counter-clockwise triangle faces the world's -z.
  EXPECT_EQ(mesh.positions[1], vec3(-1.0f, 0.0f, 0.0f));
  // The file has no normals, so this one must come from the triangle: corners (0,0,0), (-1,0,0),
  // (0,1,0) give (-1,0,0) x (0,1,0) = (0,0,-1).
  EXPECT_NEAR(mesh.normals[0].z, -1.0f, 1e-5f);
}

struct BadFile {
  const char* name;
  std::function<void(TriangleFile&)> spoil;
  // A part of the one message, besides the file's name.
  const char* reason;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in BadFile's namespace;
// otherwise failures print the parameter's raw bytes.
void PrintTo(const BadFile& file, std::ostream* out) {
  *out << file.name;
}

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class ModelLoaderBadFileTest : public ModelLoaderTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(ModelLoaderBadFileTest, NamesTheFileInOneErrorAndGivesTheFallback) {
  TriangleFile file = Triangle();
  GetParam().spoil(file);
  Save(dir, file);
  const std::shared_ptr<Model> model = Load("tri.gltf");
  ASSERT_NE(model, nullptr);
  EXPECT_TRUE(model->isFallback);
  EXPECT_GT(model->TriangleCount(), 0);
  const auto errors = log.Messages(LogLevel::Error);
  // Counting all messages as well as the errors rules out an extra warning beside the one error.
  ASSERT_EQ(log.Captured().size(), 1u);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Model 'tri.gltf'"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find(GetParam().reason), std::string::npos) << errors[0];
}

// Each case breaks one thing in a fresh triangle. Count 4 needs 48 bytes of a 36-byte view; a view
// of 40 bytes at offset 36 ends at 76 in a 44-byte buffer; byte 36 + 4 is the low byte of the
// third index on a little-endian machine, turning 2 into 7 with only vertices 0 to 2 present. The
// self-child node is reached once from the scene and again from itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModelLoaderBadFileTest,
    ::testing::Values(
        BadFile{"NotJson", [](TriangleFile& f) { f.document = "{ not json"; }, "'tri.gltf'"},
        BadFile{"NoAsset", [](TriangleFile& f) { f.document.erase("asset"); }, "'tri.gltf'"},
        BadFile{"OldVersion", [](TriangleFile& f) { f.document["asset"]["version"] = "1.0"; }, "version"},
        BadFile{"MissingBuffer", [](TriangleFile& f) { f.document["buffers"][0]["uri"] = "gone.bin"; }, "gone.bin"},
        BadFile{"BufferOutsideTheFolder", [](TriangleFile& f) { f.document["buffers"][0]["uri"] = "../tri.bin"; },
                "tri.bin"},
        BadFile{"AccessorPastItsView", [](TriangleFile& f) { f.document["accessors"][0]["count"] = 4; }, "runs past"},
        BadFile{"ViewPastItsBuffer", [](TriangleFile& f) { f.document["bufferViews"][1]["byteLength"] = 40; },
                "runs past its buffer"},
        BadFile{"IndexPastTheVertices", [](TriangleFile& f) { f.buffer[36 + 4] = 7; }, "index 7"},
        BadFile{"NoSuchMesh", [](TriangleFile& f) { f.document["nodes"][0]["mesh"] = 3; }, "nodes[0]"},
        BadFile{"NodeItsOwnChild", [](TriangleFile& f) { f.document["nodes"][0]["children"] = {0}; }, "twice"},
        BadFile{"Lines", [](TriangleFile& f) { f.document["meshes"][0]["primitives"][0]["mode"] = 1; }, "triangle"},
        BadFile{"NoPositions",
                [](TriangleFile& f) { f.document["meshes"][0]["primitives"][0]["attributes"].erase("POSITION"); },
                "POSITION"},
        BadFile{"PositionsAsShorts", [](TriangleFile& f) { f.document["accessors"][0]["componentType"] = 5123; },
                "accessor 0"}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

TEST_F(ModelLoaderTest, MissingFileNamesItAndGivesTheCallersFallback) {
  const auto fallback = Model::Fallback("Body", vec4(0.5f));
  const std::shared_ptr<Model> model = ModelLoader::Load(ContentRoot(dir.Path()), "models/none.gltf", log, fallback);
  // Pointers are compared: the caller must get back the very object it passed in, not a copy.
  EXPECT_EQ(model, fallback);
  EXPECT_TRUE(model->isFallback);
  const auto errors = log.Messages(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Model 'models/none.gltf': no such file");
}

}  // namespace
}  // namespace engine
