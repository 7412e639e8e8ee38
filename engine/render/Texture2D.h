#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Texture.h"

namespace engine {

class Log;

// Texel layout of a Texture2D.
enum class TextureFormat {
  // 4 bytes per texel: red, green, blue, alpha.
  RGBA8,
  // 1 byte per texel, read by shaders as white with that alpha (font atlases).
  Alpha8,
};

// A texture with its texels kept on the CPU: loaded from a PNG or made from
// pixels. Changes to the texels reach the GPU on the next use after Apply().
class Texture2D : public Texture {
 public:
  // A texture of width x height texels, all transparent black.
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA8);
  ~Texture2D() override;

  // Largest width or height accepted from an image file, texels.
  static constexpr int kMaxFileSide = 8192;

  // Loads a PNG file (textures are PNG only). A missing, unreadable, non-PNG,
  // broken or oversized file logs one error naming it and gives a 2 x 2 texture
  // of `fallbackColor` (IsFallback() true), so the caller can go on without it.
  static std::shared_ptr<Texture2D> Load(const std::string& path, Log& log,
                                         vec4 fallbackColor = vec4(1.0f, 0.0f, 1.0f, 1.0f));
  // Decodes the bytes of a PNG file into an RGBA8 texture. The signature and the
  // size (at most kMaxFileSide each way) are checked before any texel is decoded;
  // nullptr with `error` saying why when the bytes are not a usable PNG.
  static std::shared_ptr<Texture2D> DecodePng(std::span<const std::uint8_t> bytes, std::string& error);
  // A texture from texels row by row from the bottom row; `pixels` must hold
  // width * height texels of `format` (nullptr when it does not).
  static std::shared_ptr<Texture2D> FromPixels(int width, int height, TextureFormat format,
                                               std::span<const std::uint8_t> pixels);
  // A texture of one colour (0..1 per channel).
  static std::shared_ptr<Texture2D> Solid(int width, int height, vec4 color);

  TextureFormat GetFormat() const { return _format; }
  bool IsFallback() const { return _fallback; }
  // The file it was loaded from (empty for made textures).
  const std::string& GetPath() const { return _path; }

  // Texels row by row from the bottom row.
  const std::vector<std::uint8_t>& GetRawData() const { return _pixels; }
  std::vector<std::uint8_t>& GetRawData() { return _pixels; }
  // Texel colour, 0..1 per channel; coordinates are clamped into the texture.
  vec4 GetPixel(int x, int y) const;
  void SetPixel(int x, int y, vec4 color);
  // Marks the texels changed so the GPU copy is refreshed on next use.
  void Apply() { ++_version; }
  // Goes up with every Apply(): who keeps facts about the texels can tell they changed.
  std::uint64_t GetVersion() const { return _version; }

  std::uint32_t GetNativeTexture() const override;
  CpuTexelView GetCpuTexels() const override { return {_width, _height, BytesPerTexel(), _pixels.data()}; }

 private:
  int BytesPerTexel() const { return _format == TextureFormat::RGBA8 ? 4 : 1; }

  TextureFormat _format;
  std::vector<std::uint8_t> _pixels;
  std::string _path;
  bool _fallback = false;
  std::uint64_t _version = 1;
  mutable std::uint64_t _uploadedVersion = 0;
  mutable void* _context = nullptr;
  mutable std::uint32_t _name = 0;
  // Whether the GPU copy has mipmap levels (made on first use as Trilinear).
  mutable bool _mipmapped = false;
};

}  // namespace engine
