/*
 * Folds the race into one number in a fixed order and raises it for every whole second reached.
 * Missing racers and objects go in as false or -1 markers, so the hash can be taken at a moment
 * when they do not exist. Changing what is added, or its order, changes the hashes, and those in
 * older recordings no longer match.
 */
#include "game/scene/RaceStateHasher.h"

#include <cstddef>
#include <utility>

#include "engine/scene/Scene.h"
#include "game/flow/FinishLine.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelEnvironment.h"
#include "game/flow/LevelManager.h"
#include "game/penguin/PenguinCharacter.h"
#include "game/scene/StateHash.h"

// The two lists are paired by index; a character without a matching entry in parts is hashed as
// missing.
void RaceStateHasher::SetRacers(std::vector<PenguinParts> parts,
                                std::vector<engine::Ref<PenguinCharacter>> characters) {
  _parts = std::move(parts);
  _characters = std::move(characters);
}

std::uint64_t RaceStateHasher::Hash() const {
  StateHash hash;
  const std::size_t count = _characters.size();
  for (std::size_t i = 0; i < count; ++i) {
    const PenguinCharacter* character = _characters[i].Get();
    const PenguinParts* parts = i < _parts.size() ? &_parts[i] : nullptr;
    const engine::RigidBody* body = parts ? parts->body.Get() : nullptr;
    hash.Add(character != nullptr && body != nullptr);
    if (!character || !body) continue;
    hash.Add(body->GetPosition());
    hash.Add(body->GetRotation());
    hash.Add(body->GetVelocity());
    hash.Add(body->GetAngularVelocity());
    const float roadPercent = character->RoadPercent();
    hash.Add(roadPercent);
    const IsOnIceDetector* detector = parts->onIceDetector.Get();
    hash.Add(detector != nullptr && detector->IsOnIce());
    const Jumper* jumper = parts->jumper.Get();
    hash.Add(jumper ? static_cast<int>(jumper->State()) : -1);
    hash.Add(character->IsInRace());
    hash.Add(character->IsInStun());
    hash.Add(character->CrashCount());
    // The live place, as the progress bars rank the racers: 1 + those further down
    // the road; ties go to the earlier racer.
    int place = 1;
    // Road percents 0.5, 0.7, 0.5 give places 2, 1, 3: the first and third tie, and only the third
    // counts the other as ahead. A racer whose body is gone still counts here.
    for (std::size_t j = 0; j < count; ++j) {
      const PenguinCharacter* other = _characters[j].Get();
      if (!other || j == i) continue;
      const float otherPercent = other->RoadPercent();
      if (otherPercent > roadPercent || (otherPercent == roadPercent && j < i)) ++place;
    }
    hash.Add(place);
  }
  engine::Scene& scene = GetScene();
  // The frame count goes in too, so the same state reached a frame later gives another hash.
  hash.Add(scene.GetTime().frameCount);
  const GameManager* gameManager = GameManager::Instance(scene);
  hash.Add(gameManager != nullptr && gameManager->IsGameStarted());
  const LevelManager* levelManager = LevelManager::Instance(scene);
  hash.Add(levelManager ? levelManager->CurrentLevelIndex() : -1);
  const LevelEnvironment* environment = levelManager ? levelManager->GetLevelEnvironment() : nullptr;
  const FinishLine* finish = environment ? environment->GetFinishLine() : nullptr;
  hash.Add(finish ? finish->FinishedBotCount() : -1);
  hash.Add(finish != nullptr && finish->HasPlayerFinished());
  return hash.Value();
}

void RaceStateHasher::LateUpdate() {
  const engine::Time& time = GetScene().GetTime();
  // A long frame can pass several seconds: going from 0.9 to 3.1 raises 1, 2 and 3, all with the
  // same frame number.
  while (time.time >= static_cast<double>(_nextSecond)) {
    HashEvent.Raise(_nextSecond, time.frameCount, Hash());
    ++_nextSecond;
  }
}
