#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "engine/platform/HeadlessContext.h"

namespace testsupport {

// The test program's off-screen GL context (EGL surfaceless, software rasterizer
// without a GPU), made on first use and kept until the program ends, since GL
// contexts are per process. nullptr with `error` set when none can be made.
engine::HeadlessContext* SharedHeadlessContext(std::string& error);

// Fixture for tests that draw: makes the shared context current with an
// off-screen screen of ScreenWidth() x ScreenHeight() pixels, or fails the test
// with the reason when there is no GL.
class HeadlessGlTest : public ::testing::Test {
 protected:
  void SetUp() override;

  virtual int ScreenWidth() const { return 64; }
  virtual int ScreenHeight() const { return 64; }
  // The RGBA bytes of one pixel of the screen as drawn so far (x, y from the bottom
  // left, as GL reads them).
  static std::array<std::uint8_t, 4> ScreenPixel(int x, int y);

  engine::HeadlessContext* context = nullptr;
};

}  // namespace testsupport
