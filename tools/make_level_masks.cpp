// Writes the level mask PNGs of one level: one 96 x 256 picture per road segment,
// snow black and ice pure blue, from a list of ice stretches. The same arguments
// always give the same files.
//
//   make-level-masks PREFIX SEGMENTS [SEGMENT:uFrom,uTo,vFrom,vTo ...]
//
// writes PREFIX_0.png .. PREFIX_<SEGMENTS-1>.png. Each stretch puts ice on segment
// SEGMENT between u (across the road, 0 left edge, 1 right edge) and v (along the
// segment, 0 its start, 1 its end), all 0..1.
#include <stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/paint/LevelMaskPattern.h"
#include "game/paint/Paintable.h"

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "make-level-masks: %s\n", message.c_str());
  std::fprintf(stderr, "usage: make-level-masks PREFIX SEGMENTS [SEGMENT:uFrom,uTo,vFrom,vTo ...]\n");
  return 2;
}

// A whole number 0..max from `text`, or -1.
int ParseIndex(const std::string& text, int max) {
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || value < 0 || value > max) return -1;
  return static_cast<int>(value);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Fail("expected a file prefix and a segment count");
  const std::string prefix = argv[1];
  const int segments = ParseIndex(argv[2], 1000);
  if (segments < 1) return Fail("segment count \"" + std::string(argv[2]) + "\" is not a number 1..1000");

  std::vector<std::vector<LevelMaskPattern::IceStretch>> stretches(static_cast<std::size_t>(segments));
  for (int i = 3; i < argc; ++i) {
    const std::string argument = argv[i];
    const std::size_t colon = argument.find(':');
    const int segment = colon == std::string::npos ? -1 : ParseIndex(argument.substr(0, colon), segments - 1);
    if (segment < 0)
      return Fail("\"" + argument + "\" does not start with a segment number 0.." + std::to_string(segments - 1) +
                  " and ':'");
    LevelMaskPattern::IceStretch stretch;
    std::string error;
    if (!LevelMaskPattern::Parse(argument.substr(colon + 1), stretch, error)) return Fail(error);
    stretches[static_cast<std::size_t>(segment)].push_back(stretch);
  }

  constexpr int width = Paintable::TEXTURE_WIDTH;
  constexpr int height = Paintable::TEXTURE_HEIGHT;
  for (int segment = 0; segment < segments; ++segment) {
    const std::vector<std::uint8_t> pixels = LevelMaskPattern::Pixels(stretches[static_cast<std::size_t>(segment)]);
    // Image files list the top row (v = 1) first.
    std::vector<std::uint8_t> flipped(pixels.size());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
      std::copy_n(&pixels[static_cast<std::size_t>(height - 1 - y) * row], row,
                  &flipped[static_cast<std::size_t>(y) * row]);
    const std::string path = prefix + "_" + std::to_string(segment) + ".png";
    if (!stbi_write_png(path.c_str(), width, height, 4, flipped.data(), static_cast<int>(row)))
      return Fail("could not write \"" + path + "\"");
    std::printf("%s\n", path.c_str());
  }
  return 0;
}
