/*
 * Lends one GL context, made once per process, to the tests that draw. SetUp makes it current and
 * resizes it to the fixture's screen, and ScreenPixel then reads back from that screen.
 */
#include "support/HeadlessGl.h"

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/render/Screenshot.h"

namespace testsupport {

engine::HeadlessContext* SharedHeadlessContext(std::string& error) {
  // Both statics are set on the first call only, so a failed creation is not tried again and later
  // calls report the same reason.
  static std::string reason;
  static std::unique_ptr<engine::HeadlessContext> context = engine::HeadlessContext::Create(64, 64, reason);
  error = reason;
  if (context) context->MakeCurrent();
  return context.get();
}

void HeadlessGlTest::SetUp() {
  std::string error;
  context = SharedHeadlessContext(error);
  ASSERT_NE(context, nullptr) << "no headless GL context: " << error;
  context->Resize(ScreenWidth(), ScreenHeight());
}

std::array<std::uint8_t, 4> HeadlessGlTest::ScreenPixel(int x, int y) {
  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
  EXPECT_TRUE(engine::Screenshot::Read(rgba, w, h));
  if (x < 0 || y < 0 || x >= w || y >= h) {
    ADD_FAILURE() << "pixel " << x << ", " << y << " is outside the " << w << " x " << h << " screen";
    return {};
  }
  const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

}  // namespace testsupport
