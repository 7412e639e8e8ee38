#pragma once

#include <string>

namespace engine {
class Scene;
class TextLabel;
}  // namespace engine

// A small line of text along the top of the screen that tells the player a
// content file is broken and defaults stand in for it; the log has the details.
// Drawn over everything else on its own canvas.
class ContentNotice {
 public:
  // Adds the notice to `scene`, or adds `text` as one more line to the one there.
  static engine::TextLabel& Show(engine::Scene& scene, const std::string& text);
};
