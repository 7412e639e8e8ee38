/*
 * Sorts trigger contacts by the collider's tag and finds the penguin component on the parent of
 * the collider's object. A flag lets the player finish once, and the list of finished bots does
 * the same for each bot while also giving the player's place.
 */
#include "game/flow/FinishLine.h"

#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/penguin/BotPenguin.h"
#include "game/penguin/PlayerPenguin.h"

namespace {

template <class T>
T* OnParentOf(engine::Collider& collider) {
  engine::Transform* parent = collider.GetTransform().GetParent();
  return parent ? parent->GetSceneObject().GetComponent<T>() : nullptr;
}

}  // namespace

void FinishLine::OnTriggerEnter(engine::Collider& other) {
  const engine::SceneObject& object = other.GetSceneObject();
  if (object.CompareTag("Player") && !_hasPlayerFinished) {
    PlayerPenguin* player = OnParentOf<PlayerPenguin>(other);
    if (!player) {
      GetScene().GetLog().Error("FinishLine: a \"Player\" collider without a PlayerPenguin on its parent");
    } else {
      // With two bots already in, the player is told it was not first and the event below carries
      // place 3.
      player->OnLevelFinished(HasPlayerFinishedFirst());
      if (_finishParticle) _finishParticle->Play();
      _hasPlayerFinished = true;
      PlayerReachedFinishEvent.Raise(FinishedBotCount() + 1);
    }
  }
  if (object.CompareTag("Bot")) {
    BotPenguin* bot = OnParentOf<BotPenguin>(other);
    if (!bot) return;
    for (const auto& finished : _finishedBots)
      if (finished.Get() == bot) return;
    // Asked before the bot joins the list; afterwards the list is no longer empty and the answer
    // would be false even for the winner.
    bot->OnLevelFinished(HasBotFinishedFirst());
    _finishedBots.emplace_back(bot);
    BotReachedFinishEvent.Raise(bot);
  }
}
