#pragma once

#include "engine/audio/AudioMixer.h"
#include "game/audio/SoundBank.h"
#include "game/audio/SoundCue.h"
#include "game/foundation/Singleton.h"

namespace engine {
class AudioSystem;
}

// The scene's front end to sound, as VibrationManager is to haptics: it loads the
// cues, keeps the player's sound switch in the preferences store and mutes the
// mixer by it, plays effects, and plays the music (one track at a time,
// crossfading, ducked under popups). It only ever listens: the game never waits for it.
class SoundManager : public Singleton<SoundManager> {
 public:
  // Preferences key of the sound switch: integer, 1 on (the default), 0 off.
  static constexpr const char* IsSoundOnKey = "IsSoundOn";
  // Music volume while ducked, 0..1 of its normal volume.
  static constexpr float DuckedMusicVolume = 0.3f;
  // Seconds the music takes to duck or come back.
  static constexpr float DuckSeconds = 0.3f;
  // Seconds over which one music track fades into the next.
  static constexpr float MusicFadeSeconds = 1.0f;

  // The list of cues to load (under the content folder); set before the creation step.
  void SetSoundListPath(std::string path) { _soundListPath = std::move(path); }
  // Music that starts before the first frame (none unless set).
  void SetStartMusic(SoundCue cue) {
    _startMusic = cue;
    _hasStartMusic = true;
  }

  // Plays a cue once at its authored volume times `volume`, at `pitch`.
  engine::VoiceId Play(SoundCue cue, float volume = 1.0f, float pitch = 1.0f);
  // Starts a cue looping (stop it with Stop).
  engine::VoiceId PlayLoop(SoundCue cue, float volume, float pitch = 1.0f);
  // Moves a voice of `cue` to the cue's volume times `volume` over `rampSeconds`, and to `pitch`.
  void SetVoice(engine::VoiceId voice, SoundCue cue, float volume, float pitch, float rampSeconds = 0.03f);
  // Fades a voice out over `fadeSeconds`.
  void Stop(engine::VoiceId voice, float fadeSeconds = 0.05f);

  // Crossfades to the music of `cue`; the track playing already goes on unchanged.
  void PlayMusic(SoundCue cue);
  void StopMusic();
  // Lowers the music under popups, or brings it back.
  void SetMusicDucked(bool ducked);
  bool IsMusicDucked() const { return _musicDucked; }
  // The cue of the music playing (or fading in), or false when none.
  bool GetMusic(SoundCue& cue) const;

  // The sound switch: stores it under IsSoundOnKey (1 or 0) and mutes or unmutes everything.
  void OnSoundStateChanged(bool isOn);
  // The stored switch (1 when absent).
  bool IsSoundOn() const;

  const SoundBank& GetBank() const { return _bank; }

  // Creation step: loads the cues and applies the stored switch without storing it.
  void Awake() override;
  // Before the first frame: the start music, if any.
  void Start() override;

 protected:
  void OnDestroySpecific() override;

 private:
  engine::AudioSystem& Audio() const;

  std::string _soundListPath = SoundBank::DefaultListPath;
  SoundBank _bank;
  engine::VoiceId _music;
  SoundCue _musicCue = SoundCue::MusicMenu;
  bool _musicDucked = false;
  SoundCue _startMusic = SoundCue::MusicMenu;
  bool _hasStartMusic = false;
};
