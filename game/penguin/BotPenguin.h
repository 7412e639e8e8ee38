#pragma once

#include "engine/core/Object.h"
#include "game/penguin/PenguinCharacter.h"

class BotProgressGroupValueSetter;

// A bot's penguin: a penguin character driven by a BotInputController, which also
// reports its road percent to its bar in the HUD's bot progress group.
class BotPenguin : public PenguinCharacter {
 public:
  // Frames between two progress reports.
  static constexpr int ProgressReportFrames = 8;

  BotPenguin() { type = PlayerType::Bot; }

  // The bot's slot in the HUD's bot progress group; set in the scene.
  int index = 0;

  // The penguin character's reset, then the bot's bar drops to 0 at once.
  void Reset(engine::Transform& resetTransform) override;

  void Awake() override;
  void Update() override;

 private:
  engine::Ref<BotProgressGroupValueSetter> _botProgressGroupValueSetter;
};
