/*
 * Converts a Model to a glTF document in memory and lets tinygltf write it as a JSON file with one
 * binary buffer beside it. Write copies materials, meshes and nodes in list order, so the indices
 * between them stay valid without translation. Mesh data goes through BufferBuilder, which packs
 * all of it into buffer 0. Positions, normals, translations and rotations are mirrored in x on the
 * way out to change handedness.
 */
#include "engine/render/ModelWriter.h"

#include <tiny_gltf.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <filesystem>
#include <limits>
#include <vector>

namespace engine {
namespace {

// Numbers in the JSON part are kept to 5 decimals so the files stay short and
// diff well; the buffers keep full floats.
double Short(float value) {
  // For example, 0.70710678 becomes 70711 / 100000 = 0.70711.
  return std::round(static_cast<double>(value) * 1e5) / 1e5;
}

// Packs arrays end to end into the document's first buffer, giving each its own view and accessor.
// It holds a reference to the document, which must outlive it.
class BufferBuilder {
 public:
  // Adds the buffer that Add fills and Write later names, so it must be built on a document with
  // no buffers yet.
  explicit BufferBuilder(tinygltf::Model& gltf) : _gltf(gltf) { _gltf.buffers.emplace_back(); }

  // Adds `count` elements of `bytes` each as a new view and accessor; returns the accessor.
  int Add(const void* data, std::size_t count, std::size_t bytes, int componentType, int type, int target) {
    std::vector<unsigned char>& buffer = _gltf.buffers[0].data;
    while (buffer.size() % 4 != 0) buffer.push_back(0);
    // The offset is taken after the padding above. Three 16-bit indices take 6 bytes, so the next
    // array starts at 8, as 4-byte floats need.
    tinygltf::BufferView view;
    view.buffer = 0;
    view.byteOffset = buffer.size();
    view.byteLength = count * bytes;
    view.target = target;
    const auto* begin = static_cast<const unsigned char*>(data);
    buffer.insert(buffer.end(), begin, begin + count * bytes);
    _gltf.bufferViews.push_back(view);
    tinygltf::Accessor accessor;
    accessor.bufferView = static_cast<int>(_gltf.bufferViews.size()) - 1;
    accessor.byteOffset = 0;
    accessor.normalized = false;
    accessor.componentType = componentType;
    accessor.count = count;
    accessor.type = type;
    accessor.sparse.isSparse = false;
    _gltf.accessors.push_back(accessor);
    return static_cast<int>(_gltf.accessors.size()) - 1;
  }

 private:
  tinygltf::Model& _gltf;
};

// Writes the vertex arrays once and lets all primitives share them; each sub-mesh adds just its
// own index array. The source must have geometry, which Write checks beforehand.
void AddMesh(tinygltf::Model& gltf, BufferBuilder& buffers, const ModelMesh& source) {
  tinygltf::Mesh mesh;
  mesh.name = source.name;
  const Mesh& geometry = *source.mesh;
  std::vector<float> positions, normals;
  // Starting from the opposite extremes lets the first vertex set both. The limits are taken from
  // mirrored positions: x from 1 to 3 gives -3 to -1.
  vec3 low(std::numeric_limits<float>::max()), high(-std::numeric_limits<float>::max());
  for (std::size_t i = 0; i < geometry.positions.size(); ++i) {
    // Mirrored in x: the file format is right-handed.
    const vec3 p(-geometry.positions[i].x, geometry.positions[i].y, geometry.positions[i].z);
    positions.insert(positions.end(), {p.x, p.y, p.z});
    low = glm::min(low, p);
    high = glm::max(high, p);
    // A vertex without a normal gets one pointing up, so the normal array is as long as the
    // position array.
    const vec3 n = i < geometry.normals.size() ? geometry.normals[i] : vec3(0.0f, 1.0f, 0.0f);
    normals.insert(normals.end(), {-n.x, n.y, n.z});
  }
  const std::size_t count = geometry.positions.size();
  const int position = buffers.Add(positions.data(), count, 12, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3,
                                   TINYGLTF_TARGET_ARRAY_BUFFER);
  // The format requires these limits on the position accessor.
  gltf.accessors[static_cast<std::size_t>(position)].minValues = {Short(low.x), Short(low.y), Short(low.z)};
  gltf.accessors[static_cast<std::size_t>(position)].maxValues = {Short(high.x), Short(high.y), Short(high.z)};
  const int normal = buffers.Add(normals.data(), count, 12, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3,
                                 TINYGLTF_TARGET_ARRAY_BUFFER);
  int uv = -1;
  // Texture coordinates, and colours below, are left out unless there is exactly one per vertex,
  // since all attributes of a primitive must have the same length.
  if (geometry.uvs.size() == count)
    uv = buffers.Add(geometry.uvs.data(), count, 8, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC2,
                     TINYGLTF_TARGET_ARRAY_BUFFER);
  int color = -1;
  if (geometry.colors.size() == count)
    color = buffers.Add(geometry.colors.data(), count, 16, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4,
                        TINYGLTF_TARGET_ARRAY_BUFFER);
  // With 65535 vertices the highest index is 65534, which still fits in 16 bits and leaves 65535
  // free, a value the format does not allow as an index. One vertex more switches to 32-bit
  // indices.
  const bool small = count <= std::numeric_limits<std::uint16_t>::max();
  for (int s = 0; s < geometry.SubMeshCount(); ++s) {
    const SubMesh range = geometry.GetSubMesh(s);
    tinygltf::Primitive primitive;
    primitive.mode = TINYGLTF_MODE_TRIANGLES;
    primitive.attributes["POSITION"] = position;
    primitive.attributes["NORMAL"] = normal;
    if (uv >= 0) primitive.attributes["TEXCOORD_0"] = uv;
    if (color >= 0) primitive.attributes["COLOR_0"] = color;
    // A sub-mesh beyond the end of the material list gets -1, no material.
    primitive.material =
        s < static_cast<int>(source.materials.size()) ? source.materials[static_cast<std::size_t>(s)] : -1;
    const std::uint32_t* indices = geometry.indices.data() + range.indexStart;
    if (small) {
      std::vector<std::uint16_t> narrow(indices, indices + range.indexCount);
      primitive.indices = buffers.Add(narrow.data(), narrow.size(), 2, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                                      TINYGLTF_TYPE_SCALAR, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
    } else {
      primitive.indices = buffers.Add(indices, range.indexCount, 4, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT,
                                      TINYGLTF_TYPE_SCALAR, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
    }
    mesh.primitives.push_back(primitive);
  }
  gltf.meshes.push_back(mesh);
}

// Leaves out a transform part that has its default value, which readers of the format fill in
// themselves.
tinygltf::Node MakeNode(const ModelNode& source) {
  tinygltf::Node node;
  node.name = source.name;
  node.mesh = source.mesh;
  if (source.position != vec3(0.0f))
    node.translation = {Short(-source.position.x), Short(source.position.y), Short(source.position.z)};
  // Mirroring in x keeps the x part of a rotation and negates y and z: a quarter turn about y, (0,
  // 0.70711, 0, 0.70711), is written as (0, -0.70711, 0, 0.70711). The order in the file is x, y,
  // z, w. The sign of w is ignored in the test because q and -q are the same rotation.
  const quat q = glm::normalize(source.rotation);
  if (std::abs(q.w) < 1.0f - 1e-7f) node.rotation = {Short(q.x), Short(-q.y), Short(-q.z), Short(q.w)};
  if (source.scale != vec3(1.0f)) node.scale = {Short(source.scale.x), Short(source.scale.y), Short(source.scale.z)};
  return node;
}

}  // namespace

bool ModelWriter::Write(const Model& model, const std::string& path, std::string& error) {
  tinygltf::Model gltf;
  gltf.asset.version = "2.0";
  gltf.asset.generator = "Penguin Race model writer";
  for (const ModelMaterial& source : model.materials) {
    tinygltf::Material material;
    material.name = source.name;
    material.pbrMetallicRoughness.baseColorFactor = {Short(source.baseColor.x), Short(source.baseColor.y),
                                                     Short(source.baseColor.z), Short(source.baseColor.w)};
    material.pbrMetallicRoughness.metallicFactor = 0.0;
    material.pbrMetallicRoughness.roughnessFactor = 1.0;
    gltf.materials.push_back(material);
  }
  BufferBuilder buffers(gltf);
  for (const ModelMesh& mesh : model.meshes) {
    // Skipping the mesh would shift the indices of those after it, so the whole write fails,
    // before any file is touched.
    if (!mesh.mesh) {
      error = "mesh '" + mesh.name + "' has no geometry";
      return false;
    }
    AddMesh(gltf, buffers, mesh);
  }
  tinygltf::Scene scene;
  for (std::size_t i = 0; i < model.nodes.size(); ++i) {
    gltf.nodes.push_back(MakeNode(model.nodes[i]));
    const int parent = model.nodes[i].parent;
    // A parent must come earlier in the list, because its glTF node has to exist to receive the
    // child. Any other parent value makes the node a root of the scene.
    if (parent >= 0 && parent < static_cast<int>(i))
      gltf.nodes[static_cast<std::size_t>(parent)].children.push_back(static_cast<int>(i));
    else
      scene.nodes.push_back(static_cast<int>(i));
  }
  gltf.scenes.push_back(scene);
  gltf.defaultScene = 0;
  // The buffer is named after the model and has no folder part: "out/car.gltf" refers to "car.bin"
  // beside it.
  gltf.buffers[0].uri = std::filesystem::path(path).stem().string() + ".bin";

  tinygltf::TinyGLTF writer;
  try {
    // The flags ask for a separate buffer file and indented JSON rather than embedded data or a
    // binary file.
    if (writer.WriteGltfSceneToFile(&gltf, path, false, false, true, false)) return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  error = "cannot write '" + path + "' or its buffer";
  return false;
}

}  // namespace engine
