/*
 * Tells whether this is the WebAssembly build and passes named numbers to the page's scripts; both
 * answers are fixed at compile time.
 */
#include "engine/platform/BrowserPage.h"

#include <string>

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>

// clang-format off
EM_JS(void, penguin_set_status, (const char* name, double value), {
  window.penguinStatus = window.penguinStatus || {};
  window.penguinStatus[UTF8ToString(name)] = value;
});
// clang-format on
#endif

namespace engine {

bool BrowserPage::IsBrowser() {
#if defined(__EMSCRIPTEN__)
  return true;
#else
  return false;
#endif
}

void BrowserPage::SetStatus(std::string_view name, double value) {
#if defined(__EMSCRIPTEN__)
  // The view need not end in a null character, so a string copy supplies one.
  penguin_set_status(std::string(name).c_str(), value);
#else
  (void)name;
  (void)value;
#endif
}

}  // namespace engine
