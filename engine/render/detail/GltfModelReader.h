#pragma once

// Engine-internal (pulls in the tinygltf header).

#include <tiny_gltf.h>

#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Model.h"

namespace engine {

// Turns a parsed glTF 2.0 document into a Model: the default scene's node tree
// (parents before children), triangle meshes with their materials' base colours
// baked into the vertex colours, and the materials. glTF is right-handed with the
// front along +z; the world is left-handed, so x is mirrored (positions, normals,
// rotations), which keeps the file's winding the front winding. Every index,
// accessor range and number is checked against the file before it is used; the
// first problem ends the read with a message saying where it is.
// Limits: triangle lists only; no textures, skins, morph targets or animations
// (they are ignored); sparse accessors are refused.
class GltfModelReader {
 public:
  // Largest vertex count of one primitive and largest node count accepted.
  static constexpr std::size_t kMaxVertices = 1u << 20;
  static constexpr std::size_t kMaxNodes = 1u << 14;

  // Fills `out` from `gltf`; false with `error` saying what is wrong.
  static bool Read(const tinygltf::Model& gltf, Model& out, std::string& error);

 private:
  explicit GltfModelReader(const tinygltf::Model& gltf) : _gltf(gltf) {}

  bool ReadMaterials(Model& out);
  bool ReadMesh(int index, ModelMesh& out);
  // Appends one primitive to `mesh`; `missingNormals` is set when it has none.
  bool ReadPrimitive(const tinygltf::Primitive& primitive, Mesh& mesh, bool& missingNormals);
  bool ReadNodes(Model& out);
  bool ReadNodePose(const tinygltf::Node& node, ModelNode& out);
  // Reads `accessor` as floats, `width` (set from the accessor) per element;
  // normalized unsigned integers become 0..1.
  bool ReadFloats(int accessor, int& width, std::vector<float>& values);
  bool ReadIndices(int accessor, std::vector<std::uint32_t>& values);
  // The bytes of an accessor's elements: checks the views and ranges, gives the
  // first element's address and the stride between elements.
  bool Locate(int accessor, std::size_t elementSize, const unsigned char*& first, std::size_t& stride);
  bool Fail(std::string message);

  const tinygltf::Model& _gltf;
  std::string _error;
  // Where the read is, for messages ("meshes[2].primitives[0]").
  std::string _where;
};

}  // namespace engine
