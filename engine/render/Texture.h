#pragma once

#include <cstdint>

namespace engine {

// Texels as the CPU graphics device reads them: `channels` bytes per texel (4:
// RGBA, 1: alpha of white), row by row from the bottom row; data nullptr when the
// texture has none on the CPU.
struct CpuTexelView {
  int width = 0;
  int height = 0;
  int channels = 0;
  const std::uint8_t* data = nullptr;
};

// How a texture is sampled between texels. Trilinear also blends between mipmap
// levels (made when a Texture2D is uploaded), so a fine pattern seen far away or
// at a grazing angle fades to its average instead of shimmering; render textures
// have no mipmaps and sample it as Bilinear.
enum class FilterMode { Point, Bilinear, Trilinear };

// What a texture coordinate outside 0..1 reads.
enum class WrapMode { Clamp, Repeat };

// Base of every GPU texture (Texture2D, RenderTexture). Texture coordinate (0, 0)
// is the bottom-left texel, as in GL; row 0 is the bottom row. The GPU copy is
// made on first use while a GL context is current, so textures can be created
// and configured in a scene that has no renderer.
class Texture {
 public:
  Texture(int width, int height) : _width(width), _height(height) {}
  virtual ~Texture() = default;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // Size in texels.
  int GetWidth() const { return _width; }
  int GetHeight() const { return _height; }

  FilterMode GetFilterMode() const { return _filterMode; }
  void SetFilterMode(FilterMode mode);
  WrapMode GetWrapMode() const { return _wrapMode; }
  void SetWrapMode(WrapMode mode);

  // The GL texture name on the current context, creating or refreshing the GPU copy
  // first; 0 when no GL context is current or the texture cannot be made.
  virtual std::uint32_t GetNativeTexture() const = 0;
  // The texels the CPU graphics device samples and reads back (see CpuTexelView).
  virtual CpuTexelView GetCpuTexels() const = 0;

 protected:
  // Applies filter and wrap modes to the texture bound to GL_TEXTURE_2D;
  // `hasMipmaps` says whether Trilinear can use mipmap levels.
  void ApplySamplerState(bool hasMipmaps = false) const;
  // Set when filter or wrap changed since the GPU copy was configured.
  bool SamplerStateDirty() const { return _samplerDirty; }
  void ClearSamplerStateDirty() const { _samplerDirty = false; }

  int _width;
  int _height;

 private:
  FilterMode _filterMode = FilterMode::Bilinear;
  WrapMode _wrapMode = WrapMode::Clamp;
  mutable bool _samplerDirty = true;
};

}  // namespace engine
