#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class Collider;
class ParticleSystem;
}  // namespace engine
class BotPenguin;

// The finish trigger across the end of a level's road. It records the order in which
// the player and the bots cross, tells each penguin whether it finished first, and
// reports the player's place (bots already finished + 1).
class FinishLine : public engine::Component {
 public:
  engine::Event<int> PlayerReachedFinishEvent;
  engine::Event<BotPenguin*> BotReachedFinishEvent;

  void SetCollider(engine::Ref<engine::Collider> collider) { _collider = collider; }
  void SetFinishParticle(engine::Ref<engine::ParticleSystem> particle) { _finishParticle = particle; }

  // No bot crossed before the player.
  bool HasPlayerFinishedFirst() const { return _finishedBots.empty(); }
  // Neither a bot nor the player has crossed yet.
  bool HasBotFinishedFirst() const { return _finishedBots.empty() && !_hasPlayerFinished; }
  bool HasPlayerFinished() const { return _hasPlayerFinished; }
  int FinishedBotCount() const { return static_cast<int>(_finishedBots.size()); }

  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Ref<engine::Collider> _collider;
  engine::Ref<engine::ParticleSystem> _finishParticle;
  std::vector<engine::Ref<BotPenguin>> _finishedBots;
  bool _hasPlayerFinished = false;
};
