#pragma once

#include <string>

#include "engine/render/Model.h"

namespace engine {

// Writes a Model as glTF 2.0: `path` (.gltf, JSON) and its buffer beside it
// (same name, .bin), in the file format's right-handed frame, so ModelLoader
// reads back the same nodes, meshes and materials. For authoring tools.
// A mesh whose sub-meshes are given materials (`ModelMesh::materials[i]` for
// sub-mesh i) is written as one primitive per sub-mesh; vertex colours are
// written only when the mesh has them (the loader multiplies them by the
// material's base colour), texture coordinates likewise. Positions, normals,
// texture coordinates and colours only; no textures.
class ModelWriter {
 public:
  // False with `error` saying why when the files cannot be written.
  static bool Write(const Model& model, const std::string& path, std::string& error);
};

}  // namespace engine
