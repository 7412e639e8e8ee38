#pragma once

#include <memory>

#include "engine/render/Texture2D.h"

// The snow's grain: a tiling texture made in code (so no file can go missing). Red
// is soft lumpy grain averaging 0.5 (a few octaves of value noise that wrap at the
// edges); green is sparse single glints (1 on about one texel in 90, else 0).
// Repeat wrap, trilinear filtering.
class SnowGrain {
 public:
  static constexpr int Size = 128;

  static std::shared_ptr<engine::Texture2D> Make(int seed = 7);
};
