#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/render/Model.h"
#include "engine/scene/SceneSystem.h"

// The scenery kit's models of one scene, each read from its file in the content
// folder the first time a level asks for it ("models/<kind>.gltf"): the kit kinds
// (SceneryKit::IsKind), "finish_arch", "start_gate" and "edge_pole". A missing or
// bad file, or one without the nodes its piece needs, is named in one error and a
// plain pale stand-in of about the piece's size takes its place (with its shadow,
// and a gate's posts and banner), so the level still shows something there.
class SceneryLibrary : public engine::SceneSystem {
 public:
  explicit SceneryLibrary(engine::Scene& scene) : engine::SceneSystem(scene) {}

  // The model of `kind`; an unknown kind gives the snow mound.
  const engine::Model& Get(const std::string& kind);
  // The coarse model of `kind` drawn for stretches of road far from the camera
  // ("models/<kind>_far.gltf"): the same variants and nodes with fewer facets. Where
  // there is none (the edge pole), or its file is missing, bad or has another count
  // of variants (named in one error), the model itself serves far as well.
  const engine::Model& GetFar(const std::string& kind);

  // The file a kind's model is read from, relative to the content folder.
  static std::string FileOf(const std::string& kind);
  // The file of a kind's far model; empty for a kind that has none.
  static std::string FarFileOf(const std::string& kind);
  // What `model` lacks to serve as `kind` (empty when nothing): every piece needs a
  // root with a mesh below it that is not its shadow; a gate needs "PostLeft",
  // "PostRight" and "Banner".
  static std::string CheckNodes(const std::string& kind, const engine::Model& model);
  // The stand-in drawn for `kind` when its file cannot be used.
  static std::shared_ptr<engine::Model> Fallback(const std::string& kind);

 private:
  std::map<std::string, std::shared_ptr<const engine::Model>> _models;
};
