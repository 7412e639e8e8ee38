#pragma once

#include <string_view>

namespace engine {

// The page around the browser build. Values set here appear to the page's scripts
// as window.penguinStatus[name] (the browser test and the page's own figures read
// them); elsewhere the calls do nothing.
class BrowserPage {
 public:
  BrowserPage() = delete;

  // True in the browser build.
  static bool IsBrowser();
  // Sets window.penguinStatus[name] to `value`.
  static void SetStatus(std::string_view name, double value);
};

}  // namespace engine
