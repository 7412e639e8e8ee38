/*
 * Adds HUD progress reports to the shared penguin character, sending them on every eighth frame
 * during a race.
 */
#include "game/penguin/BotPenguin.h"

#include "engine/scene/Scene.h"
#include "game/hud/BotProgressGroupValueSetter.h"

void BotPenguin::Awake() {
  PenguinCharacter::Awake();
  _botProgressGroupValueSetter = BotProgressGroupValueSetter::Instance(GetScene());
}

void BotPenguin::Reset(engine::Transform& resetTransform) {
  // Has to run too: it clears the race flag, which stops Update from refilling the bar.
  PenguinCharacter::Reset(resetTransform);
  if (_botProgressGroupValueSetter) _botProgressGroupValueSetter->SetProgress(index, 0.0f, false);
}

void BotPenguin::Update() {
  if (GetScene().GetTime().frameCount % ProgressReportFrames != 0 || !IsInRace()) return;
  if (_botProgressGroupValueSetter) _botProgressGroupValueSetter->SetProgress(index, RoadPercent(), true);
}
