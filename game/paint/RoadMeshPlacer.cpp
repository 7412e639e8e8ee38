/*
 * Instantiates the road segments, clips each to its share of the spline and later hands each its
 * level mask. The segment list links the steps: placing fills it, loading walks it by index and
 * clearing empties it. Placing must therefore come before loading.
 */
#include "game/paint/RoadMeshPlacer.h"

#include <string>

#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineMesh.h"

void RoadMeshPlacer::PlaceRoadMeshes() {
  _roadMeshPaintables.clear();
  const int count = _sampleCount;
  for (int i = 0; i < count; ++i) {
    engine::SceneObject& segment = GetScene().Instantiate(_roadMeshTemplate, &GetTransform());
    if (auto* mesh = segment.GetComponentInChildren<engine::SplineMesh>(true)) {
      mesh->SetSpline(_roadSpline);
      // The cast avoids integer division, which would give 0. With four segments, segment 1 covers
      // 0.25 to 0.5.
      mesh->SetClipRange(static_cast<double>(i) / count, static_cast<double>(i + 1) / count);
    }
    // An entry is added even when no Paintable is found, so list index and texture index stay in
    // step.
    _roadMeshPaintables.emplace_back(segment.GetComponentInChildren<Paintable>(true));
  }
}

void RoadMeshPlacer::LoadLevelTextures() {
  const int count = static_cast<int>(_roadMeshPaintables.size());
  for (int i = 0; i < count; ++i) {
    Paintable* paintable = _roadMeshPaintables[static_cast<std::size_t>(i)].Get();
    if (!paintable) continue;
    const engine::Texture2D* texture =
        i < static_cast<int>(_levelTextures.size()) ? _levelTextures[static_cast<std::size_t>(i)].get() : nullptr;
    if (!texture)
      GetScene().GetLog().Error("Road segment " + std::to_string(i) + " of \"" + GetSceneObject().GetName() +
                                "\" has no level mask texture; it starts as snow");
    paintable->SetLevelMask(texture);
  }
}

void RoadMeshPlacer::Clear() {
  for (const engine::Ref<Paintable>& paintable : _roadMeshPaintables)
    if (Paintable* segment = paintable.Get()) GetScene().Destroy(segment->GetSceneObject());
  _levelTextures.clear();
  _roadMeshPaintables.clear();
}
