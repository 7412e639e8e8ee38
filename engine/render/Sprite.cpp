#include "engine/render/Sprite.h"

#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture2D> texture, vec4 uvRect, std::string name)
    : _texture(std::move(texture)), _uvRect(uvRect), _name(std::move(name)) {}

std::shared_ptr<Sprite> Sprite::Load(const ContentRoot& content, const std::filesystem::path& file, Log& log) {
  const std::filesystem::path path = content.Resolve(file);
  auto texture = Texture2D::Load(path.string(), log);
  return std::make_shared<Sprite>(std::move(texture), vec4(0.0f, 0.0f, 1.0f, 1.0f), file.stem().string());
}

vec2 Sprite::GetPixelSize() const {
  if (!_texture) return vec2(0.0f);
  const vec2 size(static_cast<float>(_texture->GetWidth()), static_cast<float>(_texture->GetHeight()));
  return size * vec2(_uvRect.z - _uvRect.x, _uvRect.w - _uvRect.y);
}

namespace {

// The texels of the shown part, clamped into the texture as the sampler clamps.
struct TexelWindow {
  const Texture2D& texture;
  int x0, y0;

  bool White(int x, int y) const {
    const int tx = std::clamp(x0 + x, 0, texture.GetWidth() - 1);
    const int ty = std::clamp(y0 + y, 0, texture.GetHeight() - 1);
    const std::size_t index =
        static_cast<std::size_t>(ty) * static_cast<std::size_t>(texture.GetWidth()) + static_cast<std::size_t>(tx);
    const std::vector<std::uint8_t>& texels = texture.GetRawData();
    if (texture.GetFormat() == TextureFormat::Alpha8) return texels[index] == 255;
    const std::uint8_t* t = &texels[index * 4];
    return t[0] == 255 && t[1] == 255 && t[2] == 255 && t[3] == 255;
  }
  // Every texel of columns [xMin, xMax] x rows [yMin, yMax] (empty ranges: true).
  bool AllWhite(int xMin, int xMax, int yMin, int yMax) const {
    for (int y = yMin; y <= yMax; ++y)
      for (int x = xMin; x <= xMax; ++x)
        if (!White(x, y)) return false;
    return true;
  }
};

// Texels from the outer edge after which a border band of `border` texels is white up
// to the centre; `white(first, last)` tells whether band columns first..last (counted
// from the outer edge) are all white over the band's rows. -1 when no such inset.
template <typename WhiteColumns>
float EdgeInset(int border, WhiteColumns white) {
  if (border <= 1) return -1.0f;
  // Bilinear filtering reads one texel outwards of where the plain part starts.
  if (!white(border - 1, border)) return -1.0f;
  int inset = border;
  while (inset > 1 && white(inset - 2, inset - 2)) --inset;
  return inset < border ? static_cast<float>(inset) : -1.0f;
}

}  // namespace

const Sprite::PlainParts& Sprite::GetPlainParts() const {
  const std::uint64_t version = _texture ? _texture->GetVersion() : 0;
  if (_plainBorder == _border && _plainVersion == version) return _plain;
  _plainBorder = _border;
  _plainVersion = version;
  _plain = PlainParts{};
  if (!_texture || _texture->GetRawData().empty()) return _plain;
  const vec2 size = GetPixelSize();
  const int w = static_cast<int>(std::lround(size.x)), h = static_cast<int>(std::lround(size.y));
  const int l = static_cast<int>(_border.x), b = static_cast<int>(_border.y);
  const int r = static_cast<int>(_border.z), t = static_cast<int>(_border.w);
  if (w <= 0 || h <= 0 || l + r > w || b + t > h) return _plain;
  const TexelWindow window{*_texture,
                           static_cast<int>(std::lround(_uvRect.x * static_cast<float>(_texture->GetWidth()))),
                           static_cast<int>(std::lround(_uvRect.y * static_cast<float>(_texture->GetHeight())))};
  // The rows (columns) the middle strips and the centre read, one texel of filtering each side.
  const int rowMin = b - 1, rowMax = h - t, columnMin = l - 1, columnMax = w - r;
  _plain.centre = window.AllWhite(columnMin, columnMax, rowMin, rowMax);
  _plain.edgeInsets.x = EdgeInset(l, [&](int a, int z) { return window.AllWhite(a, z, rowMin, rowMax); });
  _plain.edgeInsets.z =
      EdgeInset(r, [&](int a, int z) { return window.AllWhite(w - 1 - z, w - 1 - a, rowMin, rowMax); });
  _plain.edgeInsets.y = EdgeInset(b, [&](int a, int z) { return window.AllWhite(columnMin, columnMax, a, z); });
  _plain.edgeInsets.w =
      EdgeInset(t, [&](int a, int z) { return window.AllWhite(columnMin, columnMax, h - 1 - z, h - 1 - a); });
  return _plain;
}

}  // namespace engine
