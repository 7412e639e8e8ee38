#pragma once

#include <string>
#include <string_view>

#include "engine/tween/TweenTypes.h"

namespace engine {

class Random;

// The text of a text tween at a number of revealed characters. Characters are UTF-8
// code points; with rich text, markup tags ("<b>", "</color>") are copied whole and do
// not count.
class TextTween {
 public:
  // Characters of `text` that count (tags excluded with richText).
  static int VisibleLength(std::string_view text, bool richText);
  // Writes into `out` (reusing its storage): the first `revealed` characters of `end`,
  // then, without scrambling, the part of `start` after them, shrinking to nothing as
  // `revealed` reaches the end's length; with scrambling, random characters in place of
  // the rest of `end`. With rich text the tags after the revealed part of `end` are kept,
  // so open tags stay closed.
  static void Compose(std::string_view start, std::string_view end, int revealed, bool richText,
                      ScrambleMode scrambleMode, std::string_view scrambleChars, Random& random, std::string& out);
};

}  // namespace engine
