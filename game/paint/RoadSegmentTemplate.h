#pragma once

#include <memory>

#include "engine/math/Math.h"
#include "engine/scene/ObjectTemplate.h"

namespace engine {
class Material;
class Scene;
}  // namespace engine

// How the standard road segment looks and is meshed.
struct RoadSegmentSettings {
  // Road width, world units.
  float width = 14.0f;
  // Spacing of the mesh rows along the road, world units.
  float rowLength = 2.0f;
  // Quads across the road (the mask's 96 columns are spread over them).
  int columns = 4;
  // Snow tint (r, g, b, a in 0..1).
  engine::vec4 snowColor{1.0f, 1.0f, 1.0f, 1.0f};
  // Ice tint.
  engine::vec4 iceColor{0.55f, 0.8f, 1.0f, 1.0f};
  // Shared road material; empty: one is made from the "Road" shader with the tints
  // above (and its snow-only twin from "RoadSnow"). A material given here is drawn
  // on the whole segment.
  std::shared_ptr<engine::Material> material;
};

// The standard road segment for RoadMeshPlacer, named "Road Segment": on the Ground
// layer, a SplineMesh strip (u 0..1 across the road from its left edge, v 0..1 along
// the segment), a RoadSegmentRenderer with the shared road material that shows ice
// from _MaskTexture (and, with the default material in a drawn scene, a snow-only
// material for the triangles that read no texel ice may have reached), a MeshCollider on the same mesh (ray hits report
// texture coordinates) and a Paintable. Every segment built from it shares one material.
engine::ObjectTemplate MakeRoadSegmentTemplate(engine::Scene& scene, const RoadSegmentSettings& settings);
