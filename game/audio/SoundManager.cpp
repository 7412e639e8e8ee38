/*
 * Turns cues into mixer voices, scaling each by the volume its bank entry holds. Awake has to load
 * the bank before a cue can sound. Effect voices are handed to the caller, who keeps the id for
 * SetVoice and Stop, while the single music voice and its cue are kept here.
 */
#include "game/audio/SoundManager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/scene/Scene.h"

engine::AudioSystem& SoundManager::Audio() const {
  return GetScene().GetSystem<engine::AudioSystem>();
}

void SoundManager::Awake() {
  Singleton<SoundManager>::Awake();
  _bank.Load(_soundListPath, Audio(), GetScene().GetLog());
  Audio().GetMixer().SetMuted(!IsSoundOn());
}

void SoundManager::Start() {
  if (_hasStartMusic) PlayMusic(_startMusic);
}

void SoundManager::OnDestroySpecific() {
  engine::AudioMixer& mixer = Audio().GetMixer();
  // Leaves with a shorter fade than a track change: 0.2 of MusicFadeSeconds, so 0.2 seconds.
  mixer.Stop(_music, MusicFadeSeconds * 0.2f);
}

engine::VoiceId SoundManager::Play(SoundCue cue, float volume, float pitch) {
  const SoundBank::Entry& entry = _bank.Get(cue);
  engine::VoiceSettings settings;
  settings.volume = entry.volume * volume;
  settings.pitch = pitch;
  return Audio().GetMixer().Play(entry.clip, settings);
}

engine::VoiceId SoundManager::PlayLoop(SoundCue cue, float volume, float pitch) {
  const SoundBank::Entry& entry = _bank.Get(cue);
  engine::VoiceSettings settings;
  settings.volume = entry.volume * volume;
  settings.pitch = pitch;
  settings.loop = true;
  return Audio().GetMixer().Play(entry.clip, settings);
}

// `cue` must be the one the voice was started with, because its authored volume is multiplied in
// again: authored 0.5 with `volume` 0.4 gives 0.2. Only the volume is ramped.
void SoundManager::SetVoice(engine::VoiceId voice, SoundCue cue, float volume, float pitch, float rampSeconds) {
  engine::AudioMixer& mixer = Audio().GetMixer();
  mixer.SetVolume(voice, _bank.Get(cue).volume * volume, rampSeconds);
  mixer.SetPitch(voice, pitch);
}

void SoundManager::Stop(engine::VoiceId voice, float fadeSeconds) {
  Audio().GetMixer().Stop(voice, fadeSeconds);
}

void SoundManager::PlayMusic(SoundCue cue) {
  engine::AudioMixer& mixer = Audio().GetMixer();
  // Both tests are needed: _musicCue keeps its value after the music stops, so the cue alone can't
  // tell whether a track is running.
  if (mixer.IsPlaying(_music) && _musicCue == cue) return;
  mixer.Stop(_music, MusicFadeSeconds);
  const SoundBank::Entry& entry = _bank.Get(cue);
  engine::VoiceSettings settings;
  settings.volume = entry.volume;
  settings.loop = true;
  settings.bus = engine::AudioBus::Music;
  settings.fadeInSeconds = MusicFadeSeconds;
  _music = mixer.Play(entry.clip, settings);
  _musicCue = cue;
}

void SoundManager::StopMusic() {
  Audio().GetMixer().Stop(_music, MusicFadeSeconds);
  _music = {};
}

void SoundManager::SetMusicDucked(bool ducked) {
  // Repeated calls with the same state don't start another ramp. Ducking acts on the music bus and
  // not on the voice, so a track started under a popup is ducked too.
  if (ducked == _musicDucked) return;
  _musicDucked = ducked;
  Audio().GetMixer().SetBusVolume(engine::AudioBus::Music, ducked ? DuckedMusicVolume : 1.0f, DuckSeconds);
}

bool SoundManager::GetMusic(SoundCue& cue) const {
  if (!Audio().GetMixer().IsPlaying(_music)) return false;
  cue = _musicCue;
  return true;
}

void SoundManager::OnSoundStateChanged(bool isOn) {
  engine::Preferences& preferences = GetScene().GetPreferences();
  preferences.SetInt(IsSoundOnKey, isOn ? 1 : 0);
  Audio().GetMixer().SetMuted(!isOn);
}

bool SoundManager::IsSoundOn() const {
  // A stored value other than 1 counts as off.
  return GetScene().GetPreferences().GetInt(IsSoundOnKey, 1) == 1;
}
