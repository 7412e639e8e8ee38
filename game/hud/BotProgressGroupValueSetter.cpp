/*
 * Routes each bot's progress to its bar by index. Awake has to fill the list first; until then
 * every index is out of range and SetProgress ignores it.
 */
#include "game/hud/BotProgressGroupValueSetter.h"

void BotProgressGroupValueSetter::Awake() {
  // Deliberately no Singleton registration: the first Instance read finds this one.
  _botProgressControllers.clear();
  const std::vector<LevelProgressController*> bars =
      GetSceneObject().GetComponentsInChildren<LevelProgressController>();
  // Starting at 1 leaves out the player's bar: with four bars, bot 0 gets bars[1] and
  // GetBotBarCount() is 3.
  for (std::size_t i = 1; i < bars.size(); ++i) _botProgressControllers.emplace_back(bars[i]);
}

void BotProgressGroupValueSetter::SetProgress(int botIndex, float value, bool isWithAnimation) {
  if (botIndex < 0 || botIndex >= GetBotBarCount()) return;
  if (LevelProgressController* bar = _botProgressControllers[static_cast<std::size_t>(botIndex)].Get())
    bar->SetProgress(value, isWithAnimation);
}

void BotProgressGroupValueSetter::Reset() {
  for (const engine::Ref<LevelProgressController>& bar : _botProgressControllers)
    if (LevelProgressController* controller = bar.Get()) controller->Reset();
}
