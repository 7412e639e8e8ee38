/*
 * Checks the level mask built from ice stretches and the parser for their text form. A stretch is
 * four fractions of the texture, a column range followed by a row range, and the pixels come back
 * as RGBA bytes in which blue alone tells ice from snow.
 */
#include "game/paint/LevelMaskPattern.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/paint/Paintable.h"

namespace {

// Four bytes per texel, row after row, with blue at offset 2.
int BlueAt(const std::vector<std::uint8_t>& pixels, int column, int row) {
  return pixels[(static_cast<std::size_t>(row) * Paintable::TEXTURE_WIDTH + column) * 4 + 2];
}

// Columns run from 0.25 · 96 = 24 up to 0.5 · 96 = 48, and rows up to 0.5 · 256 = 128. The centre
// of column 47, 47.5 / 96, is still inside and that of column 48 is not, so the upper ends are
// excluded.
TEST(LevelMaskPattern, StretchTurnsTheTexelsWhoseCentresItCoversToIceOnOpaqueSnow) {
  const std::vector<LevelMaskPattern::IceStretch> stretches = {{0.25f, 0.5f, 0.0f, 0.5f}};
  const std::vector<std::uint8_t> pixels = LevelMaskPattern::Pixels(stretches);
  ASSERT_EQ(pixels.size(), 96u * 256u * 4u);
  EXPECT_EQ(BlueAt(pixels, 24, 0), 255);
  EXPECT_EQ(BlueAt(pixels, 47, 127), 255);
  EXPECT_EQ(BlueAt(pixels, 23, 0), 0);
  EXPECT_EQ(BlueAt(pixels, 48, 0), 0);
  EXPECT_EQ(BlueAt(pixels, 30, 128), 0);
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    ASSERT_EQ(pixels[i], 0);
    ASSERT_EQ(pixels[i + 1], 0);
    ASSERT_EQ(pixels[i + 3], 255);
  }
}

struct ParseCase {
  const char* text;
  bool valid;
};

class LevelMaskStretchText : public ::testing::TestWithParam<ParseCase> {};

// The error text must be filled exactly when the text is rejected, so both results are compared
// with the same flag.
TEST_P(LevelMaskStretchText, AcceptsFourOrderedNumbersInZeroToOneOnly) {
  LevelMaskPattern::IceStretch stretch;
  std::string error;
  EXPECT_EQ(LevelMaskPattern::Parse(GetParam().text, stretch, error), GetParam().valid) << error;
  EXPECT_EQ(error.empty(), GetParam().valid);
}

INSTANTIATE_TEST_SUITE_P(LevelMaskPattern, LevelMaskStretchText,
                         ::testing::Values(ParseCase{"0,1,0,1", true}, ParseCase{"0.2,0.45,0.5,0.75", true},
                                           ParseCase{"0.5,0.2,0,1", false}, ParseCase{"0,1,0.5,0.5", false},
                                           ParseCase{"0,1,0", false}, ParseCase{"0,1,0,1,", false},
                                           ParseCase{"0,1.5,0,1", false}, ParseCase{"-0.1,1,0,1", false},
                                           ParseCase{"a,1,0,1", false}, ParseCase{"", false},
                                           ParseCase{"nan,1,0,1", false}));

}  // namespace
