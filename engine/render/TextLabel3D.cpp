/*
 * Lays text out as glyph quads in font pixels, scaled to world units, and draws them turned to the
 * camera. Each draw makes sure of a font, an atlas and a material, then compares the current
 * inputs with those of the last build and lays out again only on a difference. Camera turn and
 * screen limit go into the model matrix, so camera movement alone rebuilds nothing.
 */
#include "engine/render/TextLabel3D.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Font.h"
#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Glyphs rasterised at a fixed pixel size, scaled to the world line height.
constexpr int kPixelSize = 48;

}  // namespace

float TextLabel3D::ScreenLimitScale(const RenderView& view) const {
  if (maxScreenHeight <= 0.0f) return 1.0f;
  const vec3 forward = view.cameraRotation * vec3(0.0f, 0.0f, 1.0f);
  const float depth = glm::dot(GetTransform().GetPosition() - view.cameraPosition, forward);
  // At or behind the camera plane the division below would blow up or change sign, so no limit is
  // applied.
  if (depth <= 1e-4f) return 1.0f;
  // projection[1][1] is 1 / tan(half the vertical field of view): the share of the
  // view's height that one world unit at `depth` covers is projection[1][1] / (2 depth).
  const float screenHeight = characterSize * view.projection[1][1] / (2.0f * depth);
  // With characterSize 0.5, projection[1][1] 2 and depth 2, a line covers 0.25 of the view; a
  // limit of 0.1 gives the factor 0.4.
  return screenHeight > maxScreenHeight ? maxScreenHeight / screenHeight : 1.0f;
}

void TextLabel3D::BuildMesh(const FontAtlas& atlas) {
  _builtText = _text;
  _builtFont = font.get();
  _builtAtlas = &atlas;
  _builtSize = characterSize;
  _builtColor = color;
  _mesh.positions.clear();
  _mesh.uvs.clear();
  _mesh.colors.clear();
  _mesh.indices.clear();

  // Takes line height as proportional to pixel size: if it is 1.25 at size 1, a line is 60 pixels
  // at 48, and 60 times this scale gives characterSize.
  const float scale = characterSize / font->LineHeight(1.0f) / kPixelSize;
  _decoded = Font::DecodeUtf8(_text);
  const std::u32string& text = _decoded;
  const float lineHeight = font->LineHeight(kPixelSize);
  int lines = 1;
  for (char32_t c : text) lines += c == U'\n' ? 1 : 0;
  // Centres the block vertically: two 60-pixel lines span +60 to -60, so with an ascent of 45 the
  // baselines fall at 15 and -45.
  float baseline = (lines * lineHeight) * 0.5f - font->Ascent(kPixelSize);
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(U'\n', start);
    // The last line has no newline; ending it at the text's size makes the next start size + 1,
    // which stops the loop.
    if (end == std::u32string::npos) end = text.size();
    float width = 0.0f;
    for (std::size_t i = start; i < end; ++i) width += font->Advance(font->Resolve(text[i]), kPixelSize);
    float pen = -width * 0.5f;
    for (std::size_t i = start; i < end; ++i) {
      const char32_t c = font->Resolve(text[i]);
      // A glyph absent from the atlas adds no quad, but the pen still advances, keeping the line
      // as wide as measured.
      if (const FontGlyph* g = atlas.Find(c)) {
        const vec2 min = vec2(pen, baseline) + g->boxMin, max = vec2(pen, baseline) + g->boxMax;
        const auto base = static_cast<std::uint32_t>(_mesh.positions.size());
        const vec2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
        const vec2 uvs[4] = {{g->uvRect.x, g->uvRect.y},
                             {g->uvRect.z, g->uvRect.y},
                             {g->uvRect.z, g->uvRect.w},
                             {g->uvRect.x, g->uvRect.w}};
        for (int k = 0; k < 4; ++k) {
          _mesh.positions.push_back(vec3(corners[k] * scale, 0.0f));
          _mesh.uvs.push_back(uvs[k]);
          _mesh.colors.push_back(color);
        }
        _mesh.indices.insert(_mesh.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
      }
      pen += font->Advance(c, kPixelSize);
    }
    baseline -= lineHeight;
    start = end + 1;
  }
  _mesh.RecalculateBounds();
  _mesh.MarkChanged();
}

void TextLabel3D::Render(const RenderView& view) {
  if (_text.empty() || !Graphics::IsAvailable()) return;
  if (!font && !_fontTried) {
    // Set before loading, so a failed load is not repeated on every draw.
    _fontTried = true;
    font = Font::Load(Font::DefaultPath(), GetScene().GetLog());
  }
  if (!font) return;
  const FontAtlas& atlas = font->GetAtlas(kPixelSize);
  if (!atlas.texture) return;
  static const int mainTexId = Shader::PropertyToID("_MainTex");
  if (_materials.empty()) {
    auto material = std::make_shared<Material>(Shader::Load(GetScene().GetContent(), "Particle", GetScene().GetLog()));
    SetSharedMaterial(std::move(material));
  }
  _materials.front()->SetTextureRef(mainTexId, atlas.texture.get());

  // The inputs include public fields that change without a setter call, hence the comparison on
  // each draw.
  if (_text != _builtText || font.get() != _builtFont || &atlas != _builtAtlas || characterSize != _builtSize ||
      color != _builtColor)
    BuildMesh(atlas);
  // Facing the camera: the label's plane turned as the camera is, at the object's
  // position, shrunk to the screen-height limit.
  const float limit = ScreenLimitScale(view);
  // Applied right to left: shrink, turn, then move. The object's own rotation and scale play no
  // part.
  const glm::mat4 model =
      glm::scale(glm::translate(glm::mat4(1.0f), GetTransform().GetPosition()) * glm::mat4_cast(view.cameraRotation),
                 vec3(limit, limit, 1.0f));
  Graphics::DrawMesh(_mesh, model, *_materials.front(), 0, -1, GetOverrides(), view.globals);
}

}  // namespace engine
