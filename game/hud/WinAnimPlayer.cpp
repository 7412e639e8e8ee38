/*
 * Passes one start or stop call on to each particle system in the list, passing over empty
 * references.
 */
#include "game/hud/WinAnimPlayer.h"

void WinAnimPlayer::Play() {
  for (const engine::Ref<engine::ParticleSystem>& source : _threeSources)
    if (engine::ParticleSystem* system = source.Get()) system->Play(true);
}

void WinAnimPlayer::Stop() {
  for (const engine::Ref<engine::ParticleSystem>& source : _threeSources)
    if (engine::ParticleSystem* system = source.Get()) system->Stop(true);
}
