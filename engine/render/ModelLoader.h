#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "engine/render/Model.h"
#include "engine/storage/ContentRoot.h"

namespace engine {

class Log;

// Reads glTF 2.0 models (a .gltf file with its .bin buffers beside it, or one .glb
// file): node names and poses, triangle meshes and material base colours (see
// Model). Buffers and images are read only from the model's own folder and below;
// textures, skins and animations are not used.
class ModelLoader {
 public:
  // Largest model or buffer file read, bytes.
  static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

  // Loads `path` (relative to the content folder). A missing or bad file logs one
  // error naming it and what is wrong, and gives `fallback` (or, without one,
  // Model::Fallback()), marked as a fallback, so the caller can draw something.
  static std::shared_ptr<Model> Load(const ContentRoot& content, const std::string& path, Log& log,
                                     std::shared_ptr<Model> fallback = nullptr);
  // Parses the bytes of a .gltf (JSON) or .glb file whose buffers lie in `folder`;
  // nullptr with `error` saying why when they are not a usable model.
  static std::shared_ptr<Model> Parse(std::span<const std::uint8_t> bytes, const std::filesystem::path& folder,
                                      std::string& error);
};

}  // namespace engine
