/*
 * Moves a single voice through its clip, either mixing it by linear interpolation (Render) or just
 * keeping its place (Skip). Both share the position and the gain ramp, so a voice can switch
 * between them. After either returns false, the voice must not be rendered again: its position may
 * lie past the clip.
 */
#include "engine/audio/detail/MixerVoice.h"

#include <cmath>

namespace engine::detail {

void GainRamp::Set(float newTarget, int frames) {
  target = newTarget;
  if (frames <= 0) {
    value = newTarget;
    step = 0.0f;
    return;
  }
  // Kept as a magnitude; Next and Advance pick the direction. From 1 to 0 over 100 frames it is
  // 0.01.
  step = std::fabs(newTarget - value) / static_cast<float>(frames);
  // With no distance, or one that divides down to zero, the ramp could never arrive, so it lands
  // now.
  if (step <= 0.0f) value = newTarget;
}

void GainRamp::Advance(int frames) {
  if (value == target || frames <= 0) return;
  const float distance = std::fabs(target - value);
  const float moved = step * static_cast<float>(frames);
  if (!(step > 0.0f) || moved >= distance) {
    value = target;
    return;
  }
  value += value < target ? moved : -moved;
}

bool MixerVoice::Skip(int frames) {
  gain.Advance(frames);
  if (stopping && gain.Settled() && gain.value == 0.0f) return false;
  position += rateRatio * static_cast<double>(pitch) * frames;
  const auto length = static_cast<double>(clip->FrameCount());
  if (position >= length) {
    if (!loop) return false;
    // The remainder keeps the fraction and copes with several laps: 250.5 in a 100-frame clip
    // becomes 50.5.
    position = std::fmod(position, length);
  }
  return true;
}

bool MixerVoice::Render(float* sum, const float* busGain, int frames) {
  const std::int16_t* samples = clip->Samples().data();
  const int length = clip->FrameCount();
  const bool stereo = clip->Channels() == 2;
  const double step = rateRatio * static_cast<double>(pitch);
  constexpr float Scale = 1.0f / 32768.0f;
  for (int i = 0; i < frames; ++i) {
    const int index = static_cast<int>(position);
    const float fraction = static_cast<float>(position - index);
    // The frame after the last is the first of a loop; a one-shot holds its last frame.
    const int next = index + 1 < length ? index + 1 : (loop ? 0 : index);
    // Next moves the ramp, so it is called once per frame and shared by both channels.
    const float g = gain.Next() * busGain[i] * Scale;
    float left;
    float right;
    if (stereo) {
      const float l0 = samples[2 * index];
      const float r0 = samples[2 * index + 1];
      left = l0 + (samples[2 * next] - l0) * fraction;
      right = r0 + (samples[2 * next + 1] - r0) * fraction;
    } else {
      const float s0 = samples[index];
      left = right = s0 + (samples[next] - s0) * fraction;
    }
    sum[2 * i] += left * g;
    sum[2 * i + 1] += right * g;
    if (stopping && gain.Settled() && gain.value == 0.0f) return false;
    position += step;
    if (position >= length) {
      if (!loop) return false;
      position = std::fmod(position, static_cast<double>(length));
    }
  }
  return true;
}

}  // namespace engine::detail
