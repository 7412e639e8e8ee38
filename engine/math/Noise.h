#pragma once

namespace engine::Math {

// Smooth 2D gradient (Perlin) noise with values in 0..1 (0.5 at whole coordinates,
// most values within 0.1..0.9); continuous with a continuous slope in x and y. The
// pattern repeats every 256 units along each axis.
float PerlinNoise(float x, float y);

}  // namespace engine::Math
