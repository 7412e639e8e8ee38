#include "engine/tween/TextTween.h"

#include <algorithm>

#include "engine/core/Random.h"

namespace engine {
namespace {

// Bytes of the UTF-8 sequence that starts at text[i] (1 for a stray byte).
std::size_t CodePointSize(std::string_view text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  std::size_t size = 1;
  if ((lead & 0xE0u) == 0xC0u)
    size = 2;
  else if ((lead & 0xF0u) == 0xE0u)
    size = 3;
  else if ((lead & 0xF8u) == 0xF0u)
    size = 4;
  return std::min(size, text.size() - i);
}

// Bytes of the tag that starts at text[i], or 0 when no tag starts there.
std::size_t TagSize(std::string_view text, std::size_t i, bool richText) {
  if (!richText || text[i] != '<') return 0;
  const std::size_t close = text.find('>', i + 1);
  return close == std::string_view::npos ? 0 : close - i + 1;
}

// Appends `count` random characters drawn from `chars` (code points).
void AppendScrambled(std::string_view chars, int count, Random& random, std::string& out) {
  int charCount = 0;
  for (std::size_t i = 0; i < chars.size(); i += CodePointSize(chars, i)) ++charCount;
  if (charCount == 0) return;
  for (int n = 0; n < count; ++n) {
    int pick = random.Range(0, charCount);
    for (std::size_t i = 0; i < chars.size(); i += CodePointSize(chars, i)) {
      if (pick-- == 0) {
        out.append(chars.substr(i, CodePointSize(chars, i)));
        break;
      }
    }
  }
}

std::string_view ScrambleSet(ScrambleMode mode, std::string_view custom) {
  constexpr std::string_view Upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  constexpr std::string_view Lower = "abcdefghijklmnopqrstuvwxyz";
  constexpr std::string_view Numerals = "0123456789";
  constexpr std::string_view All = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  switch (mode) {
    case ScrambleMode::Uppercase:
      return Upper;
    case ScrambleMode::Lowercase:
      return Lower;
    case ScrambleMode::Numerals:
      return Numerals;
    case ScrambleMode::Custom:
      return custom.empty() ? All : custom;
    case ScrambleMode::All:
    case ScrambleMode::None:
      break;
  }
  return All;
}

}  // namespace

int TextTween::VisibleLength(std::string_view text, bool richText) {
  int count = 0;
  for (std::size_t i = 0; i < text.size();) {
    if (const std::size_t tag = TagSize(text, i, richText)) {
      i += tag;
      continue;
    }
    i += CodePointSize(text, i);
    ++count;
  }
  return count;
}

void TextTween::Compose(std::string_view start, std::string_view end, int revealed, bool richText,
                        ScrambleMode scrambleMode, std::string_view scrambleChars, Random& random, std::string& out) {
  out.clear();
  const int endLength = VisibleLength(end, richText);
  revealed = std::clamp(revealed, 0, endLength);

  // The revealed part of the end text, then its remaining tags.
  int shown = 0;
  for (std::size_t i = 0; i < end.size();) {
    if (const std::size_t tag = TagSize(end, i, richText)) {
      out.append(end.substr(i, tag));
      i += tag;
      continue;
    }
    const std::size_t size = CodePointSize(end, i);
    if (shown < revealed) out.append(end.substr(i, size));
    ++shown;
    i += size;
  }

  if (scrambleMode != ScrambleMode::None) {
    AppendScrambled(ScrambleSet(scrambleMode, scrambleChars), endLength - revealed, random, out);
    return;
  }

  // What is left of the start text: the characters after the revealed count, fewer and
  // fewer until none are left when the whole end text shows.
  const int startLength = VisibleLength(start, richText);
  const int remaining = std::max(0, startLength - revealed);
  const double progress = endLength > 0 ? static_cast<double>(revealed) / endLength : 1.0;
  const int keep = static_cast<int>(remaining * (1.0 - progress) + 0.5);
  int index = 0;
  int kept = 0;
  for (std::size_t i = 0; i < start.size() && kept < keep;) {
    if (const std::size_t tag = TagSize(start, i, richText)) {
      i += tag;
      continue;
    }
    const std::size_t size = CodePointSize(start, i);
    if (index >= revealed) {
      out.append(start.substr(i, size));
      ++kept;
    }
    ++index;
    i += size;
  }
}

}  // namespace engine
