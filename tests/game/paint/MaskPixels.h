#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/GpuReadback.h"
#include "engine/render/Texture.h"
#include "game/paint/Paintable.h"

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

// Blue byte of texel (column, row) of mask pixels read by ReadPixels.
inline int BlueAt(const std::vector<std::uint8_t>& pixels, int column, int row) {
  const std::size_t index = (static_cast<std::size_t>(row) * Paintable::TEXTURE_WIDTH + column) * 4 + 2;
  return index < pixels.size() ? pixels[index] : -1;
}

}  // namespace painttest
