#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/detail/MixerVoice.h"
#include "engine/audio/detail/SpscQueue.h"

namespace engine {

// A clip registered with a mixer; stale (and refused) once the clip is freed.
struct AudioClipId {
  std::uint32_t index = 0;
  // 0 for no clip.
  std::uint32_t generation = 0;
  explicit operator bool() const { return generation != 0; }
  friend bool operator==(const AudioClipId&, const AudioClipId&) = default;
};

// One started voice; stale once the voice has ended.
struct VoiceId {
  std::uint32_t slot = 0;
  // 0 for no voice.
  std::uint32_t serial = 0;
  explicit operator bool() const { return serial != 0; }
  friend bool operator==(const VoiceId&, const VoiceId&) = default;
};

// How a voice starts.
struct VoiceSettings {
  // Gain: 0 silent, 1 as recorded (more amplifies, up to 16).
  float volume = 1.0f;
  // Playback-rate factor: 2 plays an octave higher and twice as fast (1/8..8).
  float pitch = 1.0f;
  // Starts again from the beginning at the end, until stopped.
  bool loop = false;
  AudioBus bus = AudioBus::Effects;
  // Seconds over which the voice rises from silence to its volume.
  float fadeInSeconds = 0.0f;
};

// Mixes sound clips into 16-bit stereo. The main thread registers clips and starts,
// changes and stops voices; the audio thread (an SDL audio callback, or the main
// thread itself with no device) calls Mix for each buffer. The two sides meet only
// through fixed-size lock-free queues: commands one way, ended voices the other, so
// Mix never allocates and never waits. A playing voice keeps its clip alive until
// the audio thread reports it ended, so freeing a clip never pulls samples away
// from under the audio thread.
class AudioMixer {
 public:
  // Voices that can sound at once (effects and music together).
  static constexpr int MaxVoices = 32;
  static constexpr int DefaultSampleRate = 48000;
  // Seconds of the short fade that keeps stops and volume jumps free of clicks.
  static constexpr float DeclickSeconds = 0.004f;

  explicit AudioMixer(int sampleRate = DefaultSampleRate);
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // Output frames per second.
  int SampleRate() const { return _sampleRate; }

  // Main thread. Registers a clip (nullptr gives no id).
  AudioClipId AddClip(std::shared_ptr<const AudioClip> clip);
  // Main thread. Frees a clip: its voices fade out and stop, and its id turns stale.
  void FreeClip(AudioClipId id);
  // Main thread. The registered clip, or nullptr for a stale id.
  const AudioClip* GetClip(AudioClipId id) const;

  // Main thread. Starts a voice; refused (no id) for a stale clip or when every voice is busy.
  VoiceId Play(AudioClipId clip, const VoiceSettings& settings = {});
  // Main thread. Fades the voice out over `fadeSeconds` and ends it.
  void Stop(VoiceId voice, float fadeSeconds = DeclickSeconds);
  // Main thread. Moves the voice's gain to `volume` over `rampSeconds`.
  void SetVolume(VoiceId voice, float volume, float rampSeconds = DeclickSeconds);
  // Main thread. Changes the voice's playback-rate factor (1/8..8).
  void SetPitch(VoiceId voice, float pitch);
  // Main thread. True from Play until Stop, or until Update learns that the voice ended.
  bool IsPlaying(VoiceId voice) const;
  // Main thread. Voices started and not yet known to have ended or been stopped.
  int PlayingCount() const;

  // Main thread. Gain of every voice on `bus` (music ducks under popups), reached over `rampSeconds`.
  void SetBusVolume(AudioBus bus, float volume, float rampSeconds = DeclickSeconds);
  float GetBusVolume(AudioBus bus) const { return _busVolume[static_cast<int>(bus)]; }
  // Main thread. Master mute: silences everything within a few milliseconds; voices go on silently.
  void SetMuted(bool muted);
  bool IsMuted() const { return _muted; }

  // Main thread, once per frame: takes the audio thread's reports of ended voices
  // (their clips may be released now) and sends commands that did not fit before.
  void Update();

  // Main thread. Keep the name of every clip a voice starts from now on (tests read them).
  void SetRecordStarts(bool record) { _recordStarts = record; }
  const std::vector<std::string>& StartedClips() const { return _started; }
  void ClearStartedClips() { _started.clear(); }

  // Audio thread. Writes `frames` frames of interleaved stereo into `out`: applies
  // the waiting commands, sums every voice, and clamps the sum to the 16-bit range.
  void Mix(std::int16_t* out, int frames);
  // Audio thread. As Mix, for an output nobody listens to: applies the waiting
  // commands and moves every voice, fade and bus gain on by `frames` frames
  // without summing samples, so voices start, end and report as they would.
  void Advance(int frames);

 private:
  struct ClipSlot {
    std::shared_ptr<const AudioClip> clip;
    std::uint32_t generation = 1;
  };
  struct VoiceRecord {
    std::shared_ptr<const AudioClip> clip;
    AudioClipId clipId;
    std::uint32_t serial = 0;
    bool busy = false;
    bool stopRequested = false;
  };
  struct Ended {
    std::uint32_t slot = 0;
    std::uint32_t serial = 0;
  };

  // The record of a voice that is playing and not stopped, or nullptr.
  const VoiceRecord* Find(VoiceId voice) const;
  void Send(const detail::MixerCommand& command);
  void FlushPending();
  int Frames(float seconds) const;
  void Apply(const detail::MixerCommand& command);
  void EndVoice(int slot);

  int _sampleRate;
  // Main-thread side.
  std::vector<ClipSlot> _clips;
  std::vector<std::uint32_t> _freeClips;
  std::array<VoiceRecord, MaxVoices> _records{};
  std::vector<detail::MixerCommand> _pending;
  float _busVolume[AudioBusCount] = {1.0f, 1.0f};
  bool _muted = false;
  int _nextSlot = 0;
  bool _recordStarts = false;
  std::vector<std::string> _started;
  // Between the threads.
  detail::SpscQueue<detail::MixerCommand, 256> _commands;
  detail::SpscQueue<Ended, 64> _ended;
  // Audio-thread side.
  std::array<detail::MixerVoice, MaxVoices> _voices{};
  detail::GainRamp _bus[AudioBusCount];
  detail::GainRamp _master;
  std::array<float, 2 * detail::MixChunkFrames> _sum{};
  std::array<float, AudioBusCount * detail::MixChunkFrames> _busGain{};
};

}  // namespace engine
