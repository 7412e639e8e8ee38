/*
 * Checks text from font file to queued triangles: measured widths, the glyph atlas, the placing of
 * pens in a rectangle and the quads a label sends to the overlay. The fixture tests share one
 * font, loaded through a captured log, and the raw bytes of the same file, from which StbWidth
 * works out the expected width without going through Font. The label test stands apart: it builds
 * its own UiTestScene and measures with the label's own font. Heights are taken with y up.
 */
#include <gtest/gtest.h>
#include <stb_truetype.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "UiTestScene.h"
#include "engine/render/Font.h"
#include "engine/render/OverlayRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Width of an ASCII string at em size `size`, straight from stb_truetype's advances and kerning.
float StbWidth(const std::vector<unsigned char>& bytes, const std::string& text, float size) {
  stbtt_fontinfo info;
  // stb_truetype keeps a pointer into the data instead of copying it, so `bytes` must stay alive
  // and unchanged for as long as `info` is used.
  EXPECT_TRUE(stbtt_InitFont(&info, bytes.data(), stbtt_GetFontOffsetForIndex(bytes.data(), 0)));
  const float scale = stbtt_ScaleForMappingEmToPixels(&info, size);
  float width = 0.0f;
  for (std::size_t i = 0; i < text.size(); ++i) {
    int advance = 0, bearing = 0;
    // Each char is passed as a whole codepoint, which holds for ASCII only; a UTF-8 sequence would
    // be measured byte by byte.
    stbtt_GetCodepointHMetrics(&info, text[i], &advance, &bearing);
    width += advance * scale;
    // Kerning belongs to a pair, so n characters add n - 1 kerns and the last character adds its
    // advance alone.
    if (i + 1 < text.size()) width += stbtt_GetCodepointKernAdvance(&info, text[i], text[i + 1]) * scale;
  }
  return width;
}

class TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log.SetCapture(true);
    log.SetEcho(false);
    font = Font::Load(Font::DefaultPath(), log);
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use `font` without
    // checking it again.
    ASSERT_NE(font, nullptr);
    std::ifstream in(Font::DefaultPath(), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  Log log;
  std::shared_ptr<Font> font;
  std::vector<unsigned char> bytes;
};

TEST_F(TextTest, MeasuredWidthIsTheFontsAdvancesAndKerning) {
  for (const char* text : {"1st Place", "Lv. 12", "AVATAR Ty", "W"}) {
    SCOPED_TRACE(text);
    for (float size : {24.0f, 48.0f, 96.0f})
      EXPECT_NEAR(font->MeasureWidth(text, size), StbWidth(bytes, text, size), 1e-3f);
  }
  // Kerning takes part: "AV" is narrower than A and V apart (DejaVu kerns it).
  EXPECT_LT(font->MeasureWidth("AV", 48.0f), font->Advance(U'A', 48.0f) + font->Advance(U'V', 48.0f));
}

// "ab\nWWW\nc" must measure as its widest line, not as the sum of the three. A character the font
// lacks and a byte that is not valid UTF-8 both take the width of one question mark.
TEST_F(TextTest, LinesMeasureByTheWidestAndUnknownCharactersAsQuestionMarks) {
  EXPECT_FLOAT_EQ(font->MeasureWidth("ab\nWWW\nc", 30.0f), font->MeasureWidth("WWW", 30.0f));
  EXPECT_FLOAT_EQ(font->MeasureWidth("\xE4\xB8\xAD", 30.0f), font->MeasureWidth("?", 30.0f));  // U+4E2D
  EXPECT_FLOAT_EQ(font->MeasureWidth("\xFF", 30.0f), font->MeasureWidth("?", 30.0f));          // broken UTF-8
  EXPECT_GT(font->MeasureWidth("caf\xC3\xA9", 30.0f), font->MeasureWidth("caf", 30.0f));       // Latin-1 e-acute
  EXPECT_EQ(font->MeasureWidth("", 30.0f), 0.0f);
}

TEST_F(TextTest, MissingOrBrokenFontFileIsReportedByName) {
  EXPECT_EQ(Font::Load("/nonexistent/NoSuchFont.ttf", log), nullptr);
  const auto path = std::filesystem::temp_directory_path() / "not_a_font.ttf";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before Font::Load reads it.
  std::ofstream(path) << "hello";
  EXPECT_EQ(Font::Load(path, log), nullptr);
  std::filesystem::remove(path);
  const auto errors = log.Messages(LogLevel::Error);
  // Exactly one error per failed load, in call order. The count covers the whole log, so an error
  // logged during SetUp would break it too.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("NoSuchFont.ttf"), std::string::npos);
  EXPECT_NE(errors[1].find("not_a_font.ttf"), std::string::npos);
}

TEST_F(TextTest, AtlasGlyphsMatchTheFontMetrics) {
  const FontAtlas& atlas = font->GetAtlas(64);
  ASSERT_NE(atlas.texture, nullptr);
  const FontGlyph* h = atlas.Find(U'H');
  const FontGlyph* g = atlas.Find(U'g');
  ASSERT_NE(h, nullptr);
  ASSERT_NE(g, nullptr);
  // The atlas returns null for a character it lacks; the question mark fallback seen in
  // MeasureWidth does not happen in Find.
  EXPECT_EQ(atlas.Find(U'\u4E2D'), nullptr);
  // 'H' sits on the baseline and reaches about the cap height (0.73 em in DejaVu Sans).
  EXPECT_NEAR(h->boxMin.y, 0.0f, 1.5f);
  EXPECT_NEAR(h->boxMax.y, 0.73f * 64.0f, 2.0f);
  EXPECT_LT(g->boxMin.y, -5.0f);  // descender
  // Its texels are inked: some alpha under the middle of its box.
  const vec2 uvCentre{(h->uvRect.x + h->uvRect.z) * 0.5f, h->uvRect.y + (h->uvRect.w - h->uvRect.y) * 0.9f};
  float inked = 0.0f;
  // The middle of an 'H' is empty between its stems at this height, so the scan goes up to 20
  // texels to each side to meet one.
  for (int dx = -20; dx <= 20; ++dx) {
    const vec4 texel = atlas.texture->GetPixel(static_cast<int>(uvCentre.x * atlas.texture->GetWidth()) + dx,
                                               static_cast<int>(uvCentre.y * atlas.texture->GetHeight()));
    inked = std::max(inked, texel.w);
  }
  EXPECT_GT(inked, 0.5f);
  EXPECT_EQ(&font->GetAtlas(64), &atlas);  // kept, not rebuilt
}

TEST_F(TextTest, LayoutAlignsLinesInTheRectangle) {
  const Rect rect{{0, 0}, {400, 200}};
  const float size = 40.0f;
  const float width = font->MeasureWidth("Hi", size);
  struct Case {
    HorizontalAlignment h;
    VerticalAlignment v;
    float firstPenX;
    float firstBaseline;
  };
  const float ascent = font->Ascent(size);
  const float descent = font->Descent(size);
  // Descent is negative here, so subtracting it gives the full height of one line. For the bottom
  // case the baseline then lies at -descent, above the rectangle's lower edge.
  const float block = ascent - descent;
  const Case cases[] = {
      {HorizontalAlignment::Left, VerticalAlignment::Top, 0.0f, 200.0f - ascent},
      {HorizontalAlignment::Center, VerticalAlignment::Middle, 200.0f - width / 2, 100.0f + block / 2 - ascent},
      {HorizontalAlignment::Right, VerticalAlignment::Bottom, 400.0f - width, -descent},
  };
  std::vector<PlacedGlyph> glyphs;
  for (const Case& c : cases) {
    // The same vector serves every call, so Layout has to replace its contents; appending would
    // give four glyphs in the second case.
    TextLayout::Layout(*font, "Hi", size, rect, c.h, c.v, 1.0f, glyphs);
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_NEAR(glyphs[0].pen.x, c.firstPenX, 1e-3f);
    EXPECT_NEAR(glyphs[0].pen.y, c.firstBaseline, 1e-3f);
  }
  // The line break places no glyph of its own, and the 1.5 spacing multiplies the font's line
  // height, not the em size.
  TextLayout::Layout(*font, "A\nB", size, rect, HorizontalAlignment::Left, VerticalAlignment::Top, 1.5f, glyphs);
  ASSERT_EQ(glyphs.size(), 2u);
  EXPECT_NEAR(glyphs[0].pen.y - glyphs[1].pen.y, font->LineHeight(size) * 1.5f, 1e-3f);
}

TEST(TextLabel, DrawsOneQuadPerInkedGlyphAtTheOverlayAndNothingWithoutIt) {
  UiTestScene ui;
  ui.scene.Start();
  auto& label = ui.AddRect("Place", {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 100}).GetSceneObject().AddComponent<TextLabel>();
  label.SetText("1st Place");
  EXPECT_NEAR(label.GetPreferredWidth(), label.GetFont()->MeasureWidth("1st Place", 48.0f), 1e-4f);
  ui.Frame();  // no overlay renderer: nothing drawn, nothing fails

  auto& overlay = ui.scene.GetSystem<OverlayRenderer>();
  ui.scene.GetSystem<UiSystem>().RenderOverlay();
  // Each quad is two triangles, so the eight inked glyphs of "1st Place" queue 16.
  EXPECT_EQ(overlay.GetQueuedTriangleCount(), 2 * 8);  // eight glyphs with ink; the space has none
  // Empties the queue, so that the zero below speaks for the disabled label and not for quads left
  // from the first pass.
  overlay.Flush();
  label.SetEnabled(false);
  ui.scene.GetSystem<UiSystem>().RenderOverlay();
  EXPECT_EQ(overlay.GetQueuedTriangleCount(), 0);
}

}  // namespace
}  // namespace engine
