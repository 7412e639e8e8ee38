#pragma once

#include <memory>

#include "engine/render/Sprite.h"

// The templates demo's mood icons and their bubble, drawn in code (the demo carries
// no artwork): a yellow face, smiling or with a round "oh" mouth and raised brows.
class TemplatesDemoEmoji {
 public:
  TemplatesDemoEmoji() = delete;

  static std::shared_ptr<engine::Sprite> Happy();
  static std::shared_ptr<engine::Sprite> Surprised();
  // The round, pale blue bubble behind the face.
  static std::shared_ptr<engine::Sprite> Bubble();
};
