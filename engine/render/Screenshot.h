#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Log;

// The current frame as the screen shows it (the default framebuffer of the
// current GL context). A blocking read: for screenshots and tests, never the
// game's per-frame path.
class Screenshot {
 public:
  // Reads the screen into `rgba` (row by row from the bottom row); false without a context.
  static bool Read(std::vector<std::uint8_t>& rgba, int& width, int& height);
  // Writes the screen as a PNG (top row first, as image files go); errors name the file.
  static bool SavePng(const std::string& path, Log& log);
};

}  // namespace engine
