/*
 * Converts a parsed glTF document in three stages whose order matters: materials, then meshes,
 * then nodes. Merging a primitive relies on the material factors having been checked, and placing
 * a node relies on the meshes being built. Vertex and index data pass through one range check that
 * yields an address and a stride, and are then decoded into plain arrays. A failing step records
 * one message and returns false, which its callers pass straight up.
 */
#include "engine/render/detail/GltfModelReader.h"

#include <glm/gtx/matrix_decompose.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

namespace engine {
namespace {

// Zero marks a component type the reader does not take. ReadFloats and ReadIndices both refuse it,
// so it never reaches Locate as an element size.
std::size_t ComponentBytes(int componentType) {
  switch (componentType) {
    case TINYGLTF_COMPONENT_TYPE_BYTE:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
      return 1;
    case TINYGLTF_COMPONENT_TYPE_SHORT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
      return 2;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
    case TINYGLTF_COMPONENT_TYPE_FLOAT:
      return 4;
    default:
      return 0;
  }
}

// Matrix types fall to zero, which ReadFloats refuses.
int ComponentsOf(int type) {
  switch (type) {
    case TINYGLTF_TYPE_SCALAR:
      return 1;
    case TINYGLTF_TYPE_VEC2:
      return 2;
    case TINYGLTF_TYPE_VEC3:
      return 3;
    case TINYGLTF_TYPE_VEC4:
      return 4;
    default:
      return 0;
  }
}

// Offsets and strides come from the file, so an element may not be aligned for T; copying the
// bytes avoids a misaligned read through a cast pointer.
template <typename T>
T ReadAs(const unsigned char* bytes) {
  T value;
  std::memcpy(&value, bytes, sizeof(T));
  return value;
}

// An empty list passes, so callers test the size as well.
bool AllFinite(const std::vector<double>& values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// Mirrors x: the file's right-handed frame to the world's left-handed one (and back).
vec3 MirrorX(vec3 v) {
  return vec3(-v.x, v.y, v.z);
}

}  // namespace

// Everything is built in a local model, so a failed read leaves `out` as it was and sets only
// `error`.
bool GltfModelReader::Read(const tinygltf::Model& gltf, Model& out, std::string& error) {
  GltfModelReader reader(gltf);
  Model model;
  bool ok = reader.ReadMaterials(model);
  for (std::size_t i = 0; ok && i < gltf.meshes.size(); ++i) {
    // One entry is added per glTF mesh, in file order, so a node's mesh number can index this list
    // directly.
    model.meshes.emplace_back();
    ok = reader.ReadMesh(static_cast<int>(i), model.meshes.back());
  }
  // Nodes come last because their mesh numbers are checked against the meshes built above.
  ok = ok && reader.ReadNodes(model);
  if (!ok) {
    error = reader._error;
    return false;
  }
  // The move replaces the whole of `out`, so the caller's source is carried over first.
  model.source = out.source;
  out = std::move(model);
  return true;
}

// Returning false lets a check end with "return Fail(...)". With a place set, the message reads
// like "nodes[3]: no mesh 7".
bool GltfModelReader::Fail(std::string message) {
  _error = _where.empty() ? std::move(message) : _where + ": " + message;
  return false;
}

bool GltfModelReader::ReadMaterials(Model& out) {
  for (std::size_t i = 0; i < _gltf.materials.size(); ++i) {
    const tinygltf::Material& material = _gltf.materials[i];
    _where = "materials[" + std::to_string(i) + "]";
    const std::vector<double>& factor = material.pbrMetallicRoughness.baseColorFactor;
    // ReadPrimitive later indexes all four entries without testing the size again.
    if (factor.size() != 4 || !AllFinite(factor)) return Fail("baseColorFactor must be four numbers");
    ModelMaterial entry;
    entry.name = material.name.empty() ? "Material " + std::to_string(i) : material.name;
    for (int c = 0; c < 4; ++c) entry.baseColor[c] = std::clamp(static_cast<float>(factor[c]), 0.0f, 1.0f);
    out.materials.push_back(std::move(entry));
  }
  // Cleared so that a later message does not name the last material.
  _where.clear();
  return true;
}

// All primitives of a glTF mesh are merged into one Mesh; their materials survive as vertex
// colours and as the list in `out`.
bool GltfModelReader::ReadMesh(int index, ModelMesh& out) {
  const tinygltf::Mesh& source = _gltf.meshes[static_cast<std::size_t>(index)];
  out.name = source.name.empty() ? "Mesh " + std::to_string(index) : source.name;
  Mesh mesh;
  // Shared by all primitives: one without normals is enough to have them recalculated on the
  // merged mesh.
  bool missingNormals = false;
  for (std::size_t p = 0; p < source.primitives.size(); ++p) {
    _where = "meshes[" + std::to_string(index) + "].primitives[" + std::to_string(p) + "]";
    const tinygltf::Primitive& primitive = source.primitives[p];
    if (primitive.material < -1 || primitive.material >= static_cast<int>(_gltf.materials.size()))
      return Fail("no material " + std::to_string(primitive.material));
    if (!ReadPrimitive(primitive, mesh, missingNormals)) return false;
    // Each material is listed once, in order of first use: primitives using 2, 0, 2 give the list
    // 2, 0. A primitive without a material (-1) adds nothing.
    if (primitive.material >= 0 &&
        std::find(out.materials.begin(), out.materials.end(), primitive.material) == out.materials.end())
      out.materials.push_back(primitive.material);
  }
  _where.clear();
  // Normals a file leaves out are made smooth from the triangles.
  if (missingNormals) mesh.RecalculateNormals();
  mesh.RecalculateBounds();
  out.mesh = std::make_shared<Mesh>(std::move(mesh));
  return true;
}

// All checks come before the first vertex is appended, so a refused primitive leaves `mesh`
// unchanged.
bool GltfModelReader::ReadPrimitive(const tinygltf::Primitive& primitive, Mesh& mesh, bool& missingNormals) {
  // -1 is the file format's default: triangles.
  if (primitive.mode != -1 && primitive.mode != TINYGLTF_MODE_TRIANGLES)
    return Fail("mode " + std::to_string(primitive.mode) + " is not a triangle list");
  const auto attribute = [&](const char* name) {
    const auto it = primitive.attributes.find(name);
    return it == primitive.attributes.end() ? -1 : it->second;
  };
  const int positionAccessor = attribute("POSITION");
  if (positionAccessor < 0) return Fail("no POSITION attribute");

  std::vector<float> positions, normals, uvs, colors;
  // ReadFloats overwrites this with the accessor's real width, which is why it is tested
  // afterwards.
  int width = 3;
  if (!ReadFloats(positionAccessor, width, positions)) return false;
  if (width != 3) return Fail("POSITION must be three numbers per vertex");
  const std::size_t count = positions.size() / 3;
  // A missing attribute counts as success and leaves `values` empty; the vertex loop below tests
  // for that and uses a default.
  const auto readOptional = [&](const char* name, std::vector<float>& values, int minWidth, int maxWidth) {
    const int accessor = attribute(name);
    if (accessor < 0) return true;
    int w = minWidth;
    if (!ReadFloats(accessor, w, values)) return false;
    // Both the width and the number of elements must fit: 24 positions need 24 colours, which is
    // 96 floats at width 4 or 72 at width 3.
    if (w < minWidth || w > maxWidth || values.size() / static_cast<std::size_t>(w) != count)
      return Fail(std::string(name) + " does not match POSITION");
    // A maximum of 4 singles out colours, since normals are also three wide. Afterwards colours
    // have four floats per vertex, as the i * 4 indexing below expects.
    if (w == 3 && maxWidth == 4) {
      // Colours without alpha are opaque.
      std::vector<float> rgba;
      for (std::size_t i = 0; i < count; ++i)
        rgba.insert(rgba.end(), {values[i * 3], values[i * 3 + 1], values[i * 3 + 2], 1.0f});
      values = std::move(rgba);
    }
    return true;
  };
  if (!readOptional("NORMAL", normals, 3, 3) || !readOptional("TEXCOORD_0", uvs, 2, 2) ||
      !readOptional("COLOR_0", colors, 3, 4))
    return false;

  std::vector<std::uint32_t> indices;
  if (primitive.indices >= 0) {
    if (!ReadIndices(primitive.indices, indices)) return false;
  } else {
    // Without an index list, each three vertices in a row form a triangle.
    for (std::size_t i = 0; i < count; ++i) indices.push_back(static_cast<std::uint32_t>(i));
  }
  if (indices.size() % 3 != 0) return Fail("index count is not a multiple of 3");
  // This check is what allows `remap` and the attribute arrays to be indexed directly below.
  for (std::uint32_t i : indices)
    if (i >= count) return Fail("index " + std::to_string(i) + " past the " + std::to_string(count) + " vertices");
  // The limit applies to the merged mesh and counts this primitive's whole vertex list, used or
  // not. With 1,000,000 vertices merged, a list of 50,000 is refused, as 1,050,000 exceeds
  // 1,048,576. It also keeps new indices well below the UINT32_MAX marker.
  if (mesh.positions.size() + count > kMaxVertices)
    return Fail("more than " + std::to_string(kMaxVertices) + " vertices");

  // White leaves vertex colours unchanged when there is no material.
  vec4 base(1.0f);
  if (primitive.material >= 0) {
    const std::vector<double>& factor =
        _gltf.materials[static_cast<std::size_t>(primitive.material)].pbrMetallicRoughness.baseColorFactor;
    for (int c = 0; c < 4; ++c)
      base[c] = std::clamp(static_cast<float>(factor[static_cast<std::size_t>(c)]), 0.0f, 1.0f);
  }
  // Only the vertices this primitive's triangles use are kept: primitives may share
  // one vertex list, and each copy takes its own material's colour.
  std::vector<std::uint32_t> remap(count, UINT32_MAX);
  // The first use of a vertex copies it and records its new place; later uses look that up. With
  // 10 vertices already merged, indices 5, 7, 5 become 10, 11, 10.
  for (std::uint32_t& index : indices) {
    if (remap[index] == UINT32_MAX) {
      const std::size_t i = index;
      remap[index] = static_cast<std::uint32_t>(mesh.positions.size());
      mesh.positions.push_back(MirrorX(vec3(positions[i * 3], positions[i * 3 + 1], positions[i * 3 + 2])));
      // A placeholder keeps the normals as long as the positions until ReadMesh recalculates them.
      vec3 normal(0.0f, 1.0f, 0.0f);
      if (!normals.empty()) normal = MirrorX(vec3(normals[i * 3], normals[i * 3 + 1], normals[i * 3 + 2]));
      mesh.normals.push_back(normal);
      mesh.uvs.push_back(uvs.empty() ? vec2(0.0f) : vec2(uvs[i * 2], uvs[i * 2 + 1]));
      vec4 color = base;
      if (!colors.empty()) color *= vec4(colors[i * 4], colors[i * 4 + 1], colors[i * 4 + 2], colors[i * 4 + 3]);
      mesh.colors.push_back(color);
    }
    mesh.indices.push_back(remap[index]);
  }
  missingNormals = missingNormals || normals.empty();
  return true;
}

// Walks the tree with its own stack rather than recursion, so a deeply nested file cannot exhaust
// the call stack.
bool GltfModelReader::ReadNodes(Model& out) {
  const std::size_t count = _gltf.nodes.size();
  if (count > kMaxNodes) return Fail("more than " + std::to_string(kMaxNodes) + " nodes");
  std::vector<int> roots;
  // The default scene is preferred, then the first one; -1 means the file has no scenes.
  const int sceneIndex = _gltf.defaultScene >= 0 ? _gltf.defaultScene : (_gltf.scenes.empty() ? -1 : 0);
  if (sceneIndex >= static_cast<int>(_gltf.scenes.size())) return Fail("no scene " + std::to_string(sceneIndex));
  if (sceneIndex >= 0) {
    roots = _gltf.scenes[static_cast<std::size_t>(sceneIndex)].nodes;
  } else {
    // Without scenes every node that is nobody's child is a root.
    std::vector<bool> isChild(count, false);
    for (const tinygltf::Node& node : _gltf.nodes)
      for (int child : node.children)
        if (child >= 0 && static_cast<std::size_t>(child) < count) isChild[static_cast<std::size_t>(child)] = true;
    for (std::size_t i = 0; i < count; ++i)
      if (!isChild[i]) roots.push_back(static_cast<int>(i));
  }
  // Marks visited nodes, which refuses shared children and also ends the walk on a cycle.
  std::vector<bool> placed(count, false);
  // Depth first, children in file order: (glTF node, parent's index in `out`).
  std::vector<std::pair<int, int>> pending;
  // The stack pops its last entry first, so roots 0, 4 are pushed as 4, 0 to come out in file
  // order. Children are pushed the same way.
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) pending.emplace_back(*it, -1);
  while (!pending.empty()) {
    // Copied, not referenced, because pop_back destroys the entry.
    const auto [index, parent] = pending.back();
    pending.pop_back();
    if (index < 0 || static_cast<std::size_t>(index) >= count) return Fail("no node " + std::to_string(index));
    _where = "nodes[" + std::to_string(index) + "]";
    if (placed[static_cast<std::size_t>(index)]) return Fail("reached twice (a node has one parent)");
    placed[static_cast<std::size_t>(index)] = true;
    const tinygltf::Node& node = _gltf.nodes[static_cast<std::size_t>(index)];
    ModelNode entry;
    entry.name = node.name.empty() ? "Node " + std::to_string(index) : node.name;
    entry.parent = parent;
    if (node.mesh < -1 || node.mesh >= static_cast<int>(out.meshes.size()))
      return Fail("no mesh " + std::to_string(node.mesh));
    entry.mesh = node.mesh;
    if (!ReadNodePose(node, entry)) return false;
    // Taken before the push, the size is this node's own index in `out`. Children carry it as
    // their parent, so a parent's index is always lower than its child's.
    const int self = static_cast<int>(out.nodes.size());
    out.nodes.push_back(std::move(entry));
    for (auto it = node.children.rbegin(); it != node.children.rend(); ++it) pending.emplace_back(*it, self);
  }
  _where.clear();
  return true;
}

// A matrix takes precedence, and the separate parts are then not read. Parts the file leaves out
// keep the values `out` came with.
bool GltfModelReader::ReadNodePose(const tinygltf::Node& node, ModelNode& out) {
  if (!node.matrix.empty()) {
    if (node.matrix.size() != 16 || !AllFinite(node.matrix)) return Fail("matrix must be 16 numbers");
    glm::mat4 m;
    // glTF stores matrices by column, as glm does: element 12 goes to m[3][0], the x translation.
    for (int i = 0; i < 16; ++i) m[i / 4][i % 4] = static_cast<float>(node.matrix[static_cast<std::size_t>(i)]);
    // The mirror is its own inverse, so applying it on both sides expresses the same transform in
    // the mirrored frame: a translation of (2, 0, 0) becomes (-2, 0, 0).
    const glm::mat4 mirror = glm::scale(glm::mat4(1.0f), vec3(-1.0f, 1.0f, 1.0f));
    vec3 skew;
    vec4 perspective;
    if (!glm::decompose(mirror * m * mirror, out.scale, out.rotation, out.position, skew, perspective))
      return Fail("matrix is not a pose");
    return true;
  }
  if (!node.translation.empty()) {
    if (node.translation.size() != 3 || !AllFinite(node.translation)) return Fail("translation must be 3 numbers");
    out.position = MirrorX(vec3(node.translation[0], node.translation[1], node.translation[2]));
  }
  if (!node.rotation.empty()) {
    // glTF orders a quaternion x, y, z, w while this constructor takes w first, hence element 3
    // leads.
    if (node.rotation.size() != 4 || !AllFinite(node.rotation)) return Fail("rotation must be 4 numbers");
    // Mirroring x keeps the x part of the axis and turns the y and z parts round.
    const quat q(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                 static_cast<float>(-node.rotation[1]), static_cast<float>(-node.rotation[2]));
    const float length = glm::length(q);
    // Written as a negated comparison so that NaN fails too. Other lengths are accepted and
    // divided out below.
    if (!(length > 1e-6f) || !std::isfinite(length)) return Fail("rotation is not a unit quaternion");
    out.rotation = q / length;
  }
  if (!node.scale.empty()) {
    if (node.scale.size() != 3 || !AllFinite(node.scale)) return Fail("scale must be 3 numbers");
    // Scale is not mirrored: the two sign changes on x cancel.
    out.scale = vec3(node.scale[0], node.scale[1], node.scale[2]);
  }
  return true;
}

// The caller must have checked `index`. On success every element lies inside the buffer, so the
// decoding loops need no further range checks.
bool GltfModelReader::Locate(int index, std::size_t elementSize, const unsigned char*& first, std::size_t& stride) {
  const tinygltf::Accessor& accessor = _gltf.accessors[static_cast<std::size_t>(index)];
  if (accessor.sparse.isSparse) return Fail("accessor " + std::to_string(index) + " is sparse (not supported)");
  if (accessor.bufferView < 0 || static_cast<std::size_t>(accessor.bufferView) >= _gltf.bufferViews.size())
    return Fail("accessor " + std::to_string(index) + " has no buffer view");
  const tinygltf::BufferView& view = _gltf.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
  if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= _gltf.buffers.size())
    return Fail("buffer view " + std::to_string(accessor.bufferView) + " has no buffer");
  const std::vector<unsigned char>& data = _gltf.buffers[static_cast<std::size_t>(view.buffer)].data;
  // Comparing with the remaining bytes avoids a sum that could wrap. In a buffer of 100 bytes,
  // offset 40 leaves 60, so a length of 70 is refused.
  if (view.byteOffset > data.size() || view.byteLength > data.size() - view.byteOffset)
    return Fail("buffer view " + std::to_string(accessor.bufferView) + " runs past its buffer");
  // A stride of zero means the elements are tightly packed.
  stride = view.byteStride != 0 ? view.byteStride : elementSize;
  if (stride < elementSize) return Fail("accessor " + std::to_string(index) + " has a stride below its element size");
  // An empty accessor is refused because count - 1 below would wrap; the upper limit bounds what
  // the readers allocate.
  if (accessor.count == 0 || accessor.count > kMaxVertices * 3)
    return Fail("accessor " + std::to_string(index) + " has " + std::to_string(accessor.count) + " elements");
  // The last element needs only its own bytes, not a full stride: three 12-byte elements at stride
  // 16 span 44 bytes, not 48.
  const std::size_t span = stride * (accessor.count - 1) + elementSize;
  if (accessor.byteOffset > view.byteLength || span > view.byteLength - accessor.byteOffset)
    return Fail("accessor " + std::to_string(index) + " runs past its buffer view");
  // Points into the document's own buffer, so it holds only while that data stays unchanged.
  first = data.data() + view.byteOffset + accessor.byteOffset;
  return true;
}

// `width` is purely an output; the value passed in is not read.
bool GltfModelReader::ReadFloats(int index, int& width, std::vector<float>& values) {
  if (index < 0 || static_cast<std::size_t>(index) >= _gltf.accessors.size())
    return Fail("no accessor " + std::to_string(index));
  const tinygltf::Accessor& accessor = _gltf.accessors[static_cast<std::size_t>(index)];
  width = ComponentsOf(accessor.type);
  const std::size_t componentBytes = ComponentBytes(accessor.componentType);
  const bool isFloat = accessor.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT;
  const bool isNormalized = accessor.normalized && (accessor.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE ||
                                                    accessor.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT);
  if (width == 0 || componentBytes == 0 || (!isFloat && !isNormalized))
    return Fail("accessor " + std::to_string(index) + " is not floats or normalized unsigned integers");
  const unsigned char* first = nullptr;
  std::size_t stride = 0;
  if (!Locate(index, componentBytes * static_cast<std::size_t>(width), first, stride)) return false;
  // The result is tightly packed, whatever the stride in the file.
  values.resize(accessor.count * static_cast<std::size_t>(width));
  for (std::size_t e = 0; e < accessor.count; ++e)
    for (int c = 0; c < width; ++c) {
      // For 4-byte floats at stride 24, component 1 of element 2 starts at byte 2 * 24 + 4 = 52.
      const unsigned char* at = first + e * stride + static_cast<std::size_t>(c) * componentBytes;
      float value = 0.0f;
      if (isFloat)
        value = ReadAs<float>(at);
      else if (componentBytes == 1)
        value = static_cast<float>(*at) / 255.0f;
      else
        value = static_cast<float>(ReadAs<std::uint16_t>(at)) / 65535.0f;
      // Only float data can fail here, since the normalized types give 0 to 1 (a byte of 51 gives
      // 0.2).
      if (!std::isfinite(value))
        return Fail("accessor " + std::to_string(index) + " holds a number that is not finite");
      values[e * static_cast<std::size_t>(width) + static_cast<std::size_t>(c)] = value;
    }
  return true;
}

// Widens 1, 2 or 4 byte indices to 32 bits. Whether they fit the vertex count is left to
// ReadPrimitive.
bool GltfModelReader::ReadIndices(int index, std::vector<std::uint32_t>& values) {
  if (index < 0 || static_cast<std::size_t>(index) >= _gltf.accessors.size())
    return Fail("no accessor " + std::to_string(index));
  const tinygltf::Accessor& accessor = _gltf.accessors[static_cast<std::size_t>(index)];
  const std::size_t bytes = ComponentBytes(accessor.componentType);
  if (accessor.type != TINYGLTF_TYPE_SCALAR || accessor.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT ||
      accessor.componentType == TINYGLTF_COMPONENT_TYPE_BYTE ||
      accessor.componentType == TINYGLTF_COMPONENT_TYPE_SHORT || bytes == 0)
    return Fail("indices must be unsigned integers");
  const unsigned char* first = nullptr;
  std::size_t stride = 0;
  if (!Locate(index, bytes, first, stride)) return false;
  values.resize(accessor.count);
  for (std::size_t e = 0; e < accessor.count; ++e) {
    const unsigned char* at = first + e * stride;
    values[e] = bytes == 1 ? *at : bytes == 2 ? ReadAs<std::uint16_t>(at) : ReadAs<std::uint32_t>(at);
  }
  return true;
}

}  // namespace engine
