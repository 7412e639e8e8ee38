#pragma once

#include <cstdint>

#include "engine/audio/AudioBus.h"
#include "engine/audio/AudioClip.h"

namespace engine::detail {

// Frames the mixer sums at a time; longer buffers are mixed in pieces of this size.
inline constexpr int MixChunkFrames = 256;

// A gain that moves toward its target by a fixed amount per frame, so changes of
// volume never click.
struct GainRamp {
  float value = 1.0f;
  float target = 1.0f;
  float step = 0.0f;

  // Head for `newTarget`, arriving after `frames` frames (at once for 0).
  void Set(float newTarget, int frames);
  void Jump(float newValue) {
    value = target = newValue;
    step = 0.0f;
  }
  bool Settled() const { return value == target; }
  // The gain of this frame, then one frame's move toward the target.
  float Next() {
    const float current = value;
    if (value != target) {
      value = value < target ? (value + step < target ? value + step : target)
                             : (value - step > target ? value - step : target);
    }
    return current;
  }
  // Moves `frames` frames toward the target at once, as that many Next() calls would
  // (to within one frame's step).
  void Advance(int frames);
};

// What the main thread asks of the audio thread. Plain data: it travels through
// a lock-free queue.
struct MixerCommand {
  enum class Kind : std::uint8_t { Start, Stop, SetVolume, SetPitch, SetBusVolume, SetMuted };
  Kind kind = Kind::Start;
  std::uint32_t slot = 0;
  std::uint32_t serial = 0;
  const AudioClip* clip = nullptr;
  float value = 0.0f;
  float pitch = 1.0f;
  int frames = 0;
  bool loop = false;
  AudioBus bus = AudioBus::Effects;
};

// One playing voice as the audio thread keeps it.
struct MixerVoice {
  const AudioClip* clip = nullptr;
  std::uint32_t serial = 0;
  // Read position in clip frames, with the fraction between two frames.
  double position = 0.0;
  // Clip frames per output frame at pitch 1.
  double rateRatio = 1.0;
  float pitch = 1.0f;
  GainRamp gain;
  AudioBus bus = AudioBus::Effects;
  bool loop = false;
  bool stopping = false;
  bool active = false;

  // Adds `frames` frames of this voice into `sum` (interleaved stereo), each frame
  // scaled by its gain and by `busGain[frame]`. False once the voice has ended.
  bool Render(float* sum, const float* busGain, int frames);
  // Moves the voice on by `frames` frames without reading its samples, as Render
  // would (a stop's fade or a one-shot's end lands within a frame of where Render
  // puts it). False once the voice has ended.
  bool Skip(int frames);
};

}  // namespace engine::detail
