/*
 * Picks the bots' racing set each time a level finishes loading. Awake subscribes to the level
 * manager's event, and the handler passes the chosen set, with the two fixed ones, to each bot
 * penguin. SetUsualTuning has to come before the first level finishes loading, or the bots get
 * default-constructed sets.
 */
#include "game/scene/LevelBotTuning.h"

#include "engine/scene/Scene.h"
#include "game/flow/LevelEnvironment.h"
#include "game/flow/LevelManager.h"
#include "game/flow/PlayersManager.h"
#include "game/penguin/PenguinCharacter.h"
#include "game/penguin/PenguinDataLoader.h"

void LevelBotTuning::Awake() {
  _levelManager = LevelManager::Instance(GetScene());
  if (_levelManager)
    _subscription = _levelManager->LevelLoadingFinishedEvent.Subscribe(
        [this](LevelEnvironment* environment) { OnLevelLoadingFinished(environment); });
}

void LevelBotTuning::OnDestroy() {
  // The handler captures `this`, so it must not stay subscribed once the component is gone; 0
  // means Awake did not subscribe.
  if (_subscription != 0 && _levelManager) _levelManager->LevelLoadingFinishedEvent.Unsubscribe(_subscription);
}

void LevelBotTuning::OnLevelLoadingFinished(LevelEnvironment* environment) {
  PlayersManager* players = PlayersManager::Instance(GetScene());
  if (!players) return;
  const PenguinData* inLevel = &_usualInLevel;
  if (environment && !environment->BotTuning().empty()) {
    const std::string& name = environment->BotTuning();
    auto found = _sets.find(name);
    if (found == _sets.end())
      found =
          _sets.emplace(name, PenguinDataLoader::LoadNamed(GetScene().GetContent(), name, GetScene().GetLog())).first;
    inLevel = &found->second;
  }
  // The race has not started yet: the bots take the set at the level start.
  for (const auto& penguin : players->Penguins())
    if (penguin && penguin->type == PenguinCharacter::PlayerType::Bot)
      penguin->SetTuning(*inLevel, _outOfLevel, _onFinish);
}
