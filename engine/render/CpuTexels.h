#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

// A rectangle of texels, x0 .. x1 - 1 by y0 .. y1 - 1; empty when x1 <= x0 or y1 <= y0.
struct TexelRect {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;

  bool IsEmpty() const { return x1 <= x0 || y1 <= y0; }
  // Grows to cover `other` too.
  void Add(const TexelRect& other) {
    if (other.IsEmpty()) return;
    if (IsEmpty()) {
      *this = other;
      return;
    }
    x0 = std::min(x0, other.x0);
    y0 = std::min(y0, other.y0);
    x1 = std::max(x1, other.x1);
    y1 = std::max(y1, other.y1);
  }
};

// The texels of a render texture on the CPU graphics device: RGBA8, row by row
// from the bottom row, starting transparent black. Besides the bytes it keeps what
// lets copies and draws skip work whose result is already there: a version counted
// up on every change, which store (and version of it) this one is an exact copy
// of, and the texels changed since this store was last copied out whole.
struct CpuTexels {
  CpuTexels(int w, int h, std::uint64_t storeId)
      : width(w), height(h), id(storeId), rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0) {}

  std::uint8_t* At(int x, int y) {
    return &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
  }
  const std::uint8_t* At(int x, int y) const {
    return &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
  }
  TexelRect Whole() const { return {0, 0, width, height}; }

  // Records a change of the texels in `rect`: a new version, no longer a copy of anything.
  void MarkChanged(const TexelRect& rect) {
    if (rect.IsEmpty()) return;
    ++version;
    changed.Add(rect);
    copyOfId = 0;
  }

  int width;
  int height;
  // Unique among the stores of one device, never 0.
  std::uint64_t id;
  std::vector<std::uint8_t> rgba;
  std::uint64_t version = 1;
  // This store equals store `copyOfId` as it was at its version `copyOfVersion` (0: unknown).
  std::uint64_t copyOfId = 0;
  std::uint64_t copyOfVersion = 0;
  // Texels changed since version `copiedOutAt`, when this store was last copied out whole.
  std::uint64_t copiedOutAt = 0;
  TexelRect changed;
};

}  // namespace engine
