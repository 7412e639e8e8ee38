#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "game/templates/CollectibleHUDCollector.h"
#include "game/templates/EmojiconTooltip.h"
#include "game/templates/MessageTooltip.h"
#include "game/templates/ShakeableTransform.h"
#include "game/templates/SpriteWaveEffect.h"

// Runs the templates demo: greets with the tooltip, counts the coins whose flight
// into the HUD has finished (each once) and shows the count with a happy face, and
// answers a bump into an obstacle with a camera shake, a wave around the obstacle
// and a surprised face.
class TemplatesDemoDirector : public engine::Component {
 public:
  void SetTooltip(engine::Ref<MessageTooltip> tooltip, std::vector<std::string> messages) {
    _tooltip = tooltip;
    _messages = std::move(messages);
  }
  void SetShake(engine::Ref<ShakeableTransform> shake) { _shake = shake; }
  void SetWave(engine::Ref<SpriteWaveEffect> wave) { _wave = wave; }
  // The character's mood bubble: happy for a coin, surprised by a bump.
  void SetEmoji(engine::Ref<EmojiconTooltip> emoji) { _emoji = emoji; }
  // Counts the coin when its flight has finished.
  void AddCoin(CollectibleHUDCollector& coin);

  // The character ran into an obstacle drawn by `obstacle` (may be none).
  void Bump(engine::Renderer* obstacle);

  int CoinCount() const { return _coins; }
  int BumpCount() const { return _bumps; }

  void Start() override;

 private:
  void OnCoinCollected();

  engine::Ref<MessageTooltip> _tooltip;
  std::vector<std::string> _messages;
  engine::Ref<ShakeableTransform> _shake;
  engine::Ref<SpriteWaveEffect> _wave;
  engine::Ref<EmojiconTooltip> _emoji;
  int _coins = 0;
  int _bumps = 0;
};
