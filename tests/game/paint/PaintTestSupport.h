#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/GpuReadback.h"
#include "engine/render/Texture.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/spline/Spline.h"
#include "game/paint/Paintable.h"
#include "game/paint/RoadMeshPlacer.h"
#include "game/paint/RoadSegmentTemplate.h"

namespace painttest {

// A mask's texels as RGBA bytes, row by row from the bottom row. Polls the read-back
// until it is done (tests only: the game never waits for one); empty on failure.
inline std::vector<std::uint8_t> ReadPixels(const engine::Texture& texture) {
  engine::GpuReadbackRequest request = engine::GpuReadback::Request(texture, engine::ReadbackFormat::RGBA8);
  for (int polls = 0; polls < 100000 && !request.IsDone(); ++polls) request.Update();
  EXPECT_TRUE(request.IsDone());
  EXPECT_FALSE(request.HasError());
  const auto data = request.GetData();
  return std::vector<std::uint8_t>(data.begin(), data.end());
}

inline std::size_t TexelIndex(int column, int row) {
  return (static_cast<std::size_t>(row) * Paintable::TEXTURE_WIDTH + static_cast<std::size_t>(column)) * 4;
}

// Blue byte of texel (column, row) of mask pixels read by ReadPixels.
inline int BlueAt(const std::vector<std::uint8_t>& pixels, int column, int row) {
  const std::size_t index = TexelIndex(column, row) + 2;
  return index < pixels.size() ? pixels[index] : -1;
}

// A level mask of one colour with blue (ice) in rows [iceFrom, iceTo).
inline std::shared_ptr<engine::Texture2D> MaskWithIceRows(int width, int height, int iceFrom, int iceTo,
                                                          engine::vec4 snow = engine::vec4(0, 0, 0, 1)) {
  auto texture = std::make_shared<engine::Texture2D>(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      texture->SetPixel(x, y, y >= iceFrom && y < iceTo ? engine::vec4(0, 0, 1, 1) : snow);
  texture->Apply();
  return texture;
}

// Builds a straight level road into a scene: 120 units down +z on flat ground at
// y = 0, 14 wide (x -7 .. 7), cut into `count` segments of the standard template.
// Segment i spans z 120 i / count .. 120 (i + 1) / count; u = (x + 7) / 14.
inline engine::ObjectTemplate StraightRoadTemplate(engine::Scene& scene, int count,
                                                   std::vector<std::shared_ptr<engine::Texture2D>> textures) {
  engine::ObjectTemplate segment = MakeRoadSegmentTemplate(scene, RoadSegmentSettings{});
  return {"Level", [segment, count, textures](engine::SceneObject& root) {
            engine::Scene& scene = root.GetScene();
            auto& spline = scene.CreateObject("Road Spline", &root.GetTransform()).AddComponent<engine::Spline>();
            spline.SetPoints(
                {{engine::vec3(0, 0, 0), engine::vec3(0, 1, 0)}, {engine::vec3(0, 0, 120), engine::vec3(0, 1, 0)}});
            auto& placer = scene.CreateObject("Road", &root.GetTransform()).AddComponent<RoadMeshPlacer>();
            placer.SetRoadSpline(spline);
            placer.SetRoadMeshTemplate(segment);
            placer.SetLevelTextures(textures);
            placer.SetSampleCount(count);
            placer.PlaceRoadMeshes();
          }};
}

// One instance of the straight road, started.
struct Road {
  explicit Road(int count, std::vector<std::shared_ptr<engine::Texture2D>> textures = {}) {
    scene.GetLog().SetEcho(false);
    scene.GetLog().SetCapture(true);
    level = StraightRoadTemplate(scene, count, std::move(textures));
    Load();
    scene.Start();
  }

  // Instantiates the level and gives its segments their masks, as a level load does.
  void Load() {
    engine::SceneObject& root = scene.Instantiate(level);
    instance = root;
    placer = root.GetComponentInChildren<RoadMeshPlacer>();
    spline = root.GetComponentInChildren<engine::Spline>();
  }

  Paintable& Segment(int i) const { return *placer->GetPaintables()[static_cast<std::size_t>(i)]; }

  engine::Scene scene;
  engine::ObjectTemplate level;
  engine::Ref<engine::SceneObject> instance;
  engine::Ref<engine::Spline> spline;
  engine::Ref<RoadMeshPlacer> placer;
};

}  // namespace painttest
