#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/paint/Paintable.h"

namespace engine {
class Spline;
class Texture2D;
}  // namespace engine

// Cuts a level's road into road segments and hands each its level mask. The level
// builder configures it (spline, segment template, mask textures, segment count) and
// calls PlaceRoadMeshes while it builds the level template; at every level load the
// level environment calls LoadLevelTextures, so each race starts from the level's
// stored ice.
class RoadMeshPlacer : public engine::Component {
 public:
  // The level's road spline.
  void SetRoadSpline(engine::Ref<engine::Spline> roadSpline) { _roadSpline = roadSpline; }
  // Object tree instantiated once per segment: a SplineMesh (anywhere in the tree),
  // a renderer whose material reads _MaskTexture, a mesh collider and a Paintable
  // (see MakeRoadSegmentTemplate).
  void SetRoadMeshTemplate(engine::ObjectTemplate roadMeshTemplate) { _roadMeshTemplate = std::move(roadMeshTemplate); }
  // The level mask textures, one per segment in road order.
  void SetLevelTextures(std::vector<std::shared_ptr<engine::Texture2D>> levelTextures) {
    _levelTextures = std::move(levelTextures);
  }
  const std::vector<std::shared_ptr<engine::Texture2D>>& GetLevelTextures() const { return _levelTextures; }
  // N, the number of segments.
  void SetSampleCount(int sampleCount) { _sampleCount = sampleCount; }
  int GetSampleCount() const { return _sampleCount; }

  // Authoring step: forgets the listed segments (without destroying them; Clear
  // first) and builds N new ones as children of this object, segment i covering the
  // road spline from i/N to (i+1)/N.
  void PlaceRoadMeshes();
  // Level load: gives segment i its level mask texture i. A segment without a
  // texture (too few listed) starts as all snow, and the log says so.
  void LoadLevelTextures();
  // Authoring step: destroys every listed segment's object, then empties the
  // texture list and the segment list.
  void Clear();

  // The segments in road order: entry i covers road percent i/N to (i+1)/N.
  const std::vector<engine::Ref<Paintable>>& GetPaintables() const { return _roadMeshPaintables; }

 private:
  engine::Ref<engine::Spline> _roadSpline;
  engine::ObjectTemplate _roadMeshTemplate;
  std::vector<std::shared_ptr<engine::Texture2D>> _levelTextures;
  std::vector<engine::Ref<Paintable>> _roadMeshPaintables;
  int _sampleCount = 1;
};
