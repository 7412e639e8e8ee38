#pragma once

#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "game/templates/EmojiconReactionType.h"

// The sprites of one mood; one is picked at random each time the mood is shown.
struct EmojiGroup {
  EmojiconReactionType type = EmojiconReactionType::Happy;
  std::vector<std::shared_ptr<const engine::Sprite>> sprites;
};
