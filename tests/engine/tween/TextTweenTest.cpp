/*
 * Checks text tweening at two levels. Compose is called directly with a count of revealed
 * characters, which makes its output for tags, multi-byte characters and scrambling exact. A last
 * test then plays a whole text tween in a scene and records what the setter receives.
 */
#include "engine/tween/TextTween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {

// One call of Compose and its result. A tag takes up none of the revealed count when richText is
// on; with it off, the tag's characters count like any others.
struct ComposeCase {
  const char* start;
  const char* end;
  // May exceed the length of the end text, which then simply appears whole.
  int revealed;
  bool richText;
  const char* expected;
};

class TextComposeTest : public ::testing::TestWithParam<ComposeCase> {};

TEST_P(TextComposeTest, Text_RevealsTheEndTextFromTheLeft) {
  const ComposeCase c = GetParam();
  // Seeded because Compose wants a generator; without scrambling the result does not depend on it.
  Random random(1);
  std::string out;
  TextTween::Compose(c.start, c.end, c.revealed, c.richText, ScrambleMode::None, "", random, out);
  EXPECT_EQ(out, c.expected);
}

// In the last row X takes the place of a and only bcd is left of bcdef, so the old text also
// shrinks from the right while it is being overwritten.
INSTANTIATE_TEST_SUITE_P(Cases, TextComposeTest,
                         ::testing::Values(ComposeCase{"", "Hello", 0, true, ""},
                                           ComposeCase{"", "Hello", 3, true, "Hel"},
                                           ComposeCase{"", "Hello", 9, true, "Hello"},
                                           // Tags are copied whole and kept closed.
                                           ComposeCase{"", "<b>Hi</b> there", 1, true, "<b>H</b>"},
                                           ComposeCase{"", "<b>Hi</b> there", 1, false, "<"},
                                           // Multi-byte characters count once.
                                           ComposeCase{"", "h\xC3\xA9llo", 2, true, "h\xC3\xA9"},
                                           // The old text gives way as the new one comes in.
                                           ComposeCase{"abcdef", "XYZ", 0, true, "abcdef"},
                                           ComposeCase{"abcdef", "XYZ", 3, true, "XYZ"},
                                           ComposeCase{"abcdef", "XYZ", 1, true, "Xbcd"}));

TEST(TextTween, Text_ScrambleFillsTheRestWithCharactersOfTheSet) {
  Random random(7);
  std::string out;
  TextTween::Compose("", "ABCDEF", 2, true, ScrambleMode::Numerals, "", random, out);
  // Stops the test on a wrong size: substr(2) throws on a string shorter than 2. Scrambled text
  // has the full length of the end text from the start.
  ASSERT_EQ(out.size(), 6u);
  EXPECT_EQ(out.substr(0, 2), "AB");
  for (char ch : out.substr(2)) EXPECT_TRUE(ch >= '0' && ch <= '9') << out;
  // A set of one three-byte character makes the outcome certain whatever the generator returns: A
  // and then five whole stars. Reusing out also shows that old content is replaced.
  TextTween::Compose("", "ABCDEF", 1, true, ScrambleMode::Custom, "\xE2\x98\x85", random, out);
  EXPECT_EQ(out, "A\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85");
}

TEST(TextTween, Text_TweenTypesOneCharacterAtATimeAndWritesOnlyChanges) {
  Scene scene;
  scene.Start();
  std::string label;
  std::vector<std::string> writes;
  scene.GetSystem<TweenSystem>()
      .ToText([&] { return label; },
              [&](const std::string& text) {
                label = text;
                writes.push_back(text);
              },
              "Hello", 0.5f)
      .SetEase(Ease::Linear);
  // The tween fills ten of these twenty frames, two per character, yet the setter is called only
  // when the text changes: six writes, and none after the end.
  scene.StepFrames(20, 0.05f);
  EXPECT_EQ(writes, (std::vector<std::string>{"", "H", "He", "Hel", "Hell", "Hello"}));
}

}  // namespace
}  // namespace engine
