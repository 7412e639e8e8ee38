/*
 * Loads a TrueType font into memory, answers size-independent metric queries from it and
 * rasterises glyph atlases on demand. Load must succeed before anything else can run, since it
 * fills the Data block that the instance methods read. Metrics are kept in font units and scaled
 * per call, while GetAtlas bakes bitmaps for one pixel size and caches them. Unsupported code
 * points go through Resolve to '?' when measured, and text is walked through NextCodepoint.
 */
#include "engine/render/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// Code points every atlas carries: printable ASCII, Latin-1 and common punctuation.
std::vector<int> CoveredCodepoints() {
  // Must stay in ascending order: the supported list is filled in this order and then binary
  // searched.
  std::vector<int> out;
  for (int c = 32; c <= 126; ++c) out.push_back(c);
  for (int c = 160; c <= 255; ++c) out.push_back(c);
  for (int c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC}) out.push_back(c);
  return out;
}

constexpr int kMinAtlasSize = 4;
constexpr int kMaxAtlasSize = 256;

}  // namespace

struct Font::Data {
  // The stb font info keeps a pointer into these bytes, so they must outlive it and not be resized
  // after Load.
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
  // Sorted code points that are covered and present in the font.
  std::vector<int> supported;
  int ascent = 0;
  int descent = 0;
  int lineGap = 0;
  float emScale = 0.0f;  // font units -> size 1
  // Built on demand by GetAtlas; a cache, so GetAtlas stays a const query.
  mutable std::map<int, std::unique_ptr<FontAtlas>> atlases;
};

// Matches the exact code point with no fallback to '?', so run it through Font::Resolve first.
const FontGlyph* FontAtlas::Find(char32_t codepoint) const {
  auto it = glyphs.find(codepoint);
  return it == glyphs.end() ? nullptr : &it->second;
}

Font::Font(std::unique_ptr<Data> data) : _data(std::move(data)) {}
// Defined here because destroying the unique_ptr needs the complete Data type.
Font::~Font() = default;

std::filesystem::path Font::DefaultPath(bool bold) {
  return std::filesystem::path("/usr/share/fonts/truetype/dejavu") / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
}

std::shared_ptr<Font> Font::Load(const std::filesystem::path& file, Log& log) {
  auto data = std::make_unique<Data>();
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    log.Error("Font '" + file.string() + "': cannot open the file");
    return nullptr;
  }
  data->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // An empty file yields -1 without touching the bytes, so it takes the same error path as a bad
  // header.
  const int offset = data->bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(data->bytes.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&data->info, data->bytes.data(), offset)) {
    log.Error("Font '" + file.string() + "': not a TrueType font");
    return nullptr;
  }
  stbtt_GetFontVMetrics(&data->info, &data->ascent, &data->descent, &data->lineGap);
  // With 2048 units per em this is 1/2048, so an advance of 1024 units at size 16 measures 8.
  data->emScale = stbtt_ScaleForMappingEmToPixels(&data->info, 1.0f);
  for (int c : CoveredCodepoints())
    if (stbtt_FindGlyphIndex(&data->info, c) != 0) data->supported.push_back(c);
  // Resolve falls back to '?' without checking it, so a font lacking that glyph is refused here.
  if (!std::binary_search(data->supported.begin(), data->supported.end(), static_cast<int>('?'))) {
    log.Error("Font '" + file.string() + "': has no '?' glyph to stand in for missing ones");
    return nullptr;
  }
  // The constructor is private, which rules out std::make_shared.
  return std::shared_ptr<Font>(new Font(std::move(data)));
}

float Font::Ascent(float size) const {
  return static_cast<float>(_data->ascent) * _data->emScale * size;
}
float Font::Descent(float size) const {
  return static_cast<float>(_data->descent) * _data->emScale * size;
}

float Font::LineHeight(float size) const {
  // Descent is negative below the baseline, so subtracting it adds its depth.
  return static_cast<float>(_data->ascent - _data->descent + _data->lineGap) * _data->emScale * size;
}

bool Font::Supports(char32_t codepoint) const {
  return std::binary_search(_data->supported.begin(), _data->supported.end(), static_cast<int>(codepoint));
}

float Font::Advance(char32_t codepoint, float size) const {
  int advance = 0;
  int leftBearing = 0;
  stbtt_GetCodepointHMetrics(&_data->info, static_cast<int>(Resolve(codepoint)), &advance, &leftBearing);
  return static_cast<float>(advance) * _data->emScale * size;
}

float Font::Kerning(char32_t left, char32_t right, float size) const {
  const int kern =
      stbtt_GetCodepointKernAdvance(&_data->info, static_cast<int>(Resolve(left)), static_cast<int>(Resolve(right)));
  return static_cast<float>(kern) * _data->emScale * size;
}

float Font::MeasureWidth(std::string_view text, float size) const {
  float widest = 0.0f;
  float width = 0.0f;
  char32_t previous = 0;
  for (std::size_t i = 0; i < text.size();) {
    const char32_t c = NextCodepoint(text, i);
    if (c == U'\n') {
      widest = std::max(widest, width);
      width = 0.0f;
      // Zero marks the start of a line, where there is no left neighbour to kern against.
      previous = 0;
      continue;
    }
    if (previous != 0) width += Kerning(previous, c, size);
    width += Advance(c, size);
    previous = c;
  }
  // The last line has no newline to fold it into the maximum, so it is compared here.
  return std::max(widest, width);
}

const FontAtlas& Font::GetAtlas(int pixelSize) const {
  // Clamping before the lookup makes requests for 256 and 1000 share one cached atlas.
  pixelSize = std::clamp(pixelSize, kMinAtlasSize, kMaxAtlasSize);
  auto& slot = _data->atlases[pixelSize];
  if (slot) return *slot;

  const int count = static_cast<int>(_data->supported.size());
  std::vector<stbtt_packedchar> packed(count);
  std::vector<unsigned char> pixels;
  // Start from a size that roughly fits the glyphs and double until they all fit.
  int side = 64;
  while (side * side < count * pixelSize * pixelSize && side < 4096) side *= 2;
  // With 200 glyphs at 32 pixels the estimate is 204800 texels, so the first try is 512 by 512.
  // Each retry starts from a cleared buffer, because the row length changes with the side.
  for (;; side *= 2) {
    pixels.assign(static_cast<std::size_t>(side) * side, 0);
    stbtt_pack_context context;
    if (!stbtt_PackBegin(&context, pixels.data(), side, side, 0, 1, nullptr)) break;
    stbtt_pack_range range{};
    // STBTT_POINT_SIZE selects em-based scaling, which keeps the bitmaps consistent with emScale
    // in the metrics.
    range.font_size = STBTT_POINT_SIZE(static_cast<float>(pixelSize));
    range.array_of_unicode_codepoints = _data->supported.data();
    range.num_chars = count;
    range.chardata_for_range = packed.data();
    const int ok = stbtt_PackFontRanges(&context, _data->bytes.data(), 0, &range, 1);
    stbtt_PackEnd(&context);
    if (ok || side >= 4096) break;
  }

  // stb_truetype fills rows from the top; textures are stored from the bottom row.
  std::vector<std::uint8_t> flipped(pixels.size());
  // Row 0 moves to row side - 1, which is why the v coordinates below are subtracted from 1.
  for (int row = 0; row < side; ++row)
    std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(row) * side, side,
                flipped.begin() + static_cast<std::ptrdiff_t>(side - 1 - row) * side);

  auto atlas = std::make_unique<FontAtlas>();
  atlas->pixelSize = pixelSize;
  atlas->texture = Texture2D::FromPixels(side, side, TextureFormat::Alpha8, flipped);
  const float inv = 1.0f / static_cast<float>(side);
  for (int i = 0; i < count; ++i) {
    const stbtt_packedchar& p = packed[i];
    FontGlyph glyph;
    // The packer's offsets grow downwards, so negating them also swaps top and bottom: yoff -10
    // and yoff2 2 become a box from -2 to 10.
    glyph.boxMin = {p.xoff, -p.yoff2};
    glyph.boxMax = {p.xoff2, -p.yoff};
    glyph.uvRect = {p.x0 * inv, 1.0f - p.y1 * inv, p.x1 * inv, 1.0f - p.y0 * inv};
    // Packed entries follow the order of the supported list, so index i names the same glyph in
    // both.
    atlas->glyphs.emplace(static_cast<char32_t>(_data->supported[i]), glyph);
  }
  slot = std::move(atlas);
  return *slot;
}

// The index must be below text.size() on entry. It moves by at least one byte on every path, so
// loops over it end.
char32_t Font::NextCodepoint(std::string_view text, std::size_t& index) {
  const unsigned char lead = static_cast<unsigned char>(text[index]);
  const std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 0;
  // Length 0 means a stray continuation byte or an invalid lead; the other test catches a sequence
  // cut off by the end of the text.
  if (length == 0 || index + length > text.size()) {
    ++index;
    return U'\uFFFD';
  }
  // The mask strips the length bits from the lead. For E2 82 AC it leaves 2, and the two following
  // bytes bring that to 0x82 and then 0x20AC, the euro sign.
  char32_t c = length == 1 ? lead : lead & (0xFF >> (length + 1));
  for (std::size_t k = 1; k < length; ++k) {
    const unsigned char next = static_cast<unsigned char>(text[index + k]);
    if ((next & 0xC0) != 0x80) {
      // Only the lead is skipped, so C3 41 gives U+FFFD and then 'A' instead of losing the letter.
      ++index;
      return U'\uFFFD';
    }
    c = (c << 6) | (next & 0x3F);
  }
  index += length;
  return c;
}

std::u32string Font::DecodeUtf8(std::string_view text) {
  std::u32string out;
  // Each code point uses at least one byte, so the byte count is enough room.
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) out.push_back(NextCodepoint(text, i));
  return out;
}

}  // namespace engine
