#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/spline/Spline.h"
#include "game/paint/LevelMaskPattern.h"
#include "game/paint/PaintManager.h"
#include "game/paint/RoadMeshPlacer.h"
#include "game/paint/RoadSegmentTemplate.h"

// Places a straight road of 4 segments of `segmentLength` down +z, built from
// `settings`, whose segment masks hold ice in their left half and snow in their
// right half, and a paint manager. Call inside the scene's construction scope.
inline engine::Ref<RoadMeshPlacer> PlaceHalfIceRoad(engine::Scene& scene, const RoadSegmentSettings& settings,
                                                    float segmentLength, engine::Ref<PaintManager>& manager) {
  auto& spline = scene.CreateObject("Road Spline").AddComponent<engine::Spline>();
  spline.SetPoints(
      {{engine::vec3(0.0f), engine::Math::Up}, {engine::vec3(0.0f, 0.0f, 4 * segmentLength), engine::Math::Up}});
  engine::Ref<RoadMeshPlacer> placer = scene.CreateObject("Road").AddComponent<RoadMeshPlacer>();
  placer->SetRoadSpline(spline);
  placer->SetRoadMeshTemplate(MakeRoadSegmentTemplate(scene, settings));
  const LevelMaskPattern::IceStretch leftHalf{0.0f, 0.5f, 0.0f, 1.0f};
  placer->SetLevelTextures(std::vector<std::shared_ptr<engine::Texture2D>>(
      4, LevelMaskPattern::Texture(std::span<const LevelMaskPattern::IceStretch>(&leftHalf, 1))));
  placer->SetSampleCount(4);
  placer->PlaceRoadMeshes();
  manager = scene.CreateObject("Paint Manager").AddComponent<PaintManager>();
  return placer;
}
