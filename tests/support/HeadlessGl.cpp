#include "support/HeadlessGl.h"

#include <memory>

namespace testsupport {

engine::HeadlessContext* SharedHeadlessContext(std::string& error) {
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

}  // namespace testsupport
