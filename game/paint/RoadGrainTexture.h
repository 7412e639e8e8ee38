#pragma once

#include <memory>

namespace engine {
class Texture2D;
}  // namespace engine

// Texels across (and along) the road's grain texture.
inline constexpr int kRoadGrainSize = 256;
// World units one tile of the grain texture covers on the road.
inline constexpr float kRoadGrainTile = 24.0f;

// The road shader's small tiling noise texture (made once, the same every time):
// red is the snow's soft grain (two octaves of smooth value noise, 32 and 96 cells
// per tile: features of about 0.75 and 0.25 units), green and blue two slow
// independent ripples (8 cells per tile, about 3 units) that bend the ice's
// reflection. It repeats seamlessly both ways and is read with
// bilinear filtering, so one texture read replaces the per-pixel noise hashes that
// made the road the frame's dearest draw on a software rasterizer.
std::shared_ptr<engine::Texture2D> MakeRoadGrainTexture();
