/*
 * Turns a list of graphics into textured triangles, keeping the list's order so that later ones
 * cover earlier ones. Each graphic gets its tinted colour first, then goes to the image or the
 * text path. Both build vertices in the graphic's local units, move them to the screen with its
 * world matrix and hand them to the overlay. The vertex and glyph buffers are shared by all
 * graphics, so each use refills them from empty.
 */
#include "engine/ui/UiRenderer.h"

#include <cmath>

#include "engine/render/Font.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImageMesh.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextLabel.h"

namespace engine {

namespace {

// The colour a graphic is drawn with: its own, tinted by the widget it shows.
vec4 DrawColor(Graphic& graphic) {
  // The tint applies only when the Selectable on the graphic's own object names this graphic as
  // its target; a label on a child object keeps its plain colour.
  vec4 color = graphic.GetColor();
  if (auto* selectable = graphic.GetComponent<Selectable>())
    if (selectable->targetGraphic == &graphic) color *= selectable->CurrentTint();
  return color;
}

}  // namespace

void UiRenderer::Draw(OverlayRenderer& overlay, const std::vector<Graphic*>& graphics) {
  for (Graphic* graphic : graphics) {
    const vec4 color = DrawColor(*graphic);
    // Tested after tinting, so a tint with zero alpha also skips the graphic.
    if (color.w <= 0.0f) continue;
    if (auto* image = dynamic_cast<Image*>(graphic)) {
      DrawImage(overlay, *image, color);
    } else if (auto* label = dynamic_cast<TextLabel*>(graphic)) {
      DrawText(overlay, *label, color);
    }
  }
}

void UiRenderer::ToScreen(std::vector<OverlayVertex>& vertices, const glm::mat4& localToScreen) {
  for (OverlayVertex& v : vertices) v.position = vec2(localToScreen * vec4(v.position, 0.0f, 1.0f));
}

void UiRenderer::DrawImage(OverlayRenderer& overlay, Image& image, vec4 color) {
  const Sprite* sprite = image.GetSprite().get();
  const vec4 uvRect = sprite ? sprite->GetUvRect() : vec4(0.0f, 0.0f, 1.0f, 1.0f);
  _vertices.clear();
  const vec4 border = sprite ? sprite->GetBorder() : vec4(0.0f);
  // Without a sprite the border is zero, so this branch can rely on `sprite` not being null.
  if (image.GetType() == ImageType::Sliced && border != vec4(0.0f)) {
    // Texel edges to texture coordinates of the whole texture.
    const vec2 texels = sprite->GetPixelSize() / vec2(uvRect.z - uvRect.x, uvRect.w - uvRect.y);
    // A sprite 100 pixels wide spanning u 0.25 to 0.75 implies a texture 200 texels wide, so a
    // border of 20 pixels becomes 0.1.
    const vec4 uvBorder = border / vec4(texels, texels);
    // What shows only white texels is drawn as plain colour: no texture read for it.
    const Sprite::PlainParts& plain = sprite->GetPlainParts();
    // For each side, the share of the border at which plain texels begin, or -1 when there are
    // none: an inset of 5 in a border of 20 gives 0.25. Sides without a border keep -1, which also
    // avoids dividing by zero.
    vec4 plainFrom(-1.0f);
    for (int side = 0; side < 4; ++side)
      if (border[side] > 0.0f && plain.edgeInsets[side] >= 0.0f)
        plainFrom[side] = plain.edgeInsets[side] / border[side];
    _plain.clear();
    ImageMesh::BuildSliced(image.GetRectTransform().GetRect(), uvRect, border / image.GetPixelsPerUnit(), uvBorder,
                           color, plain.centre, plainFrom, _vertices, _plain);
    // The plain parts go out as a separate draw without a texture, ahead of the textured rest.
    if (!_plain.empty()) {
      ToScreen(_plain, image.GetTransform().GetLocalToWorldMatrix());
      overlay.DrawTriangles(_plain, nullptr);
    }
  } else {
    ImageMesh::Build(image.GetRectTransform().GetRect(), uvRect, color, image.GetFillMethod(), image.GetFillAmount(),
                     image.GetFillOrigin(), image.IsFillClockwise(), _vertices);
  }
  if (_vertices.empty()) return;
  ToScreen(_vertices, image.GetTransform().GetLocalToWorldMatrix());
  overlay.DrawTriangles(_vertices, sprite ? sprite->GetTexture().get() : nullptr);
}

void UiRenderer::DrawText(OverlayRenderer& overlay, TextLabel& label, vec4 color) {
  if (label.GetText().empty() || label.GetFontSize() <= 0.0f) return;
  auto font = label.GetFont();
  if (!font) return;
  const glm::mat4 localToScreen = label.GetTransform().GetLocalToWorldMatrix();
  // Rasterise at the size the text has on screen so it stays sharp.
  const float unitsToPixels = glm::length(vec3(localToScreen[0]));
  // The length of the matrix's first column is the horizontal scale: font size 48 at scale 1.5 is
  // rasterised at 72 pixels. A vertical scale that differs does not affect the choice.
  const int pixelSize = static_cast<int>(std::lround(label.GetFontSize() * unitsToPixels));
  if (pixelSize <= 0) return;
  const FontAtlas& atlas = font->GetAtlas(pixelSize);
  // Glyph boxes are in atlas pixels while pens are in canvas units; with size 48 and an atlas of
  // 72, each box is scaled by 2/3. The atlas's own size is used, so the text keeps its size
  // whatever rounding took place.
  const float atlasToLocal = label.GetFontSize() / static_cast<float>(atlas.pixelSize);

  TextLayout::Layout(*font, label.GetText(), label.GetFontSize(), label.GetRectTransform().GetRect(),
                     label.GetHorizontalAlignment(), label.GetVerticalAlignment(), label.GetLineSpacing(), _glyphs);
  _vertices.clear();
  for (const PlacedGlyph& placed : _glyphs) {
    const FontGlyph* glyph = atlas.Find(placed.codepoint);
    // Glyphs without a width, such as spaces, need no quad; the layout has already advanced the
    // pen past them.
    if (!glyph || glyph->boxMax.x <= glyph->boxMin.x) continue;
    const vec2 min = placed.pen + glyph->boxMin * atlasToLocal;
    const vec2 max = placed.pen + glyph->boxMax * atlasToLocal;
    const vec4 uv = glyph->uvRect;
    const OverlayVertex bl{min, {uv.x, uv.y}, color};
    const OverlayVertex br{{max.x, min.y}, {uv.z, uv.y}, color};
    const OverlayVertex tr{max, {uv.z, uv.w}, color};
    const OverlayVertex tl{{min.x, max.y}, {uv.x, uv.w}, color};
    // Two triangles sharing the diagonal from bottom left to top right, both wound the same way.
    _vertices.insert(_vertices.end(), {bl, br, tr, bl, tr, tl});
  }
  if (_vertices.empty()) return;
  ToScreen(_vertices, localToScreen);
  overlay.DrawTriangles(_vertices, atlas.texture.get());
}

}  // namespace engine
