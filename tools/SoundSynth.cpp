/*
 * Builds mono sounds by adding enveloped notes and filtered noise into a buffer of float samples.
 * Overlapping sounds simply sum and may pass full scale, since limiting waits until the 16-bit
 * conversion. Loop shaping, level and edge fades rework the whole buffer, so they belong after the
 * notes and noise, with conversion last.
 */
#include "tools/SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace synth {

namespace {
constexpr double TwoPi = 6.283185307179586;
}

// The state wraps modulo 2^32. Its low 8 bits, the least random in such a generator, are dropped;
// the remaining 24 fit a float exactly and map to -1 up to just below 1.
float Noise::Next() {
  _state = _state * 1664525u + 1013904223u;
  return static_cast<float>(_state >> 8) / 8388608.0f - 1.0f;
}

OnePole::OnePole(float cutoff) : _a(1.0f - static_cast<float>(std::exp(-TwoPi * cutoff / Rate))) {}

float OnePole::Low(float x) {
  _z += _a * (x - _z);
  return _z;
}

float Oscillator(Wave wave, double phase) {
  // Keeps the fractional cycle, also for negative phases: -0.25 becomes 0.75.
  const double f = phase - std::floor(phase);
  switch (wave) {
    case Wave::Sine:
      return static_cast<float>(std::sin(TwoPi * f));
    case Wave::Triangle:
      return static_cast<float>(f < 0.5 ? 4.0 * f - 1.0 : 3.0 - 4.0 * f);
    case Wave::Square:
      return f < 0.5 ? 1.0f : -1.0f;
    case Wave::Saw:
      return static_cast<float>(2.0 * f - 1.0);
  }
  return 0.0f;
}

float Envelope(double t, double attack, double decay) {
  if (t < 0.0) return 0.0f;
  if (t < attack) return static_cast<float>(t / attack);
  // Falls to about 0.37 of the peak `decay` seconds after the attack ends. A zero attack starts
  // here at 1, never dividing by it.
  return static_cast<float>(std::exp(-(t - attack) / decay));
}

double NoteHz(int note) {
  return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

Buffer::Buffer(double seconds, bool loop)
    : _samples(static_cast<std::size_t>(std::lround(seconds * Rate)), 0.0f), _loop(loop) {}

void Buffer::Add(long frame, float value) {
  const long n = static_cast<long>(_samples.size());
  // The second modulo handles negative frames: with n = 100, frame -1 gives 99.
  if (_loop) frame = ((frame % n) + n) % n;
  if (frame >= 0 && frame < n) _samples[static_cast<std::size_t>(frame)] += value;
}

void Buffer::AddNote(double start, double seconds, double fromHz, double toHz, float amplitude, Wave wave,
                     double attack, double decay) {
  const long first = std::lround(start * Rate);
  const long count = std::lround(seconds * Rate);
  double phase = 0.0;
  for (long i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / Rate;
    const double hz = fromHz + (toHz - fromHz) * (static_cast<double>(i) / static_cast<double>(count));
    // Summing per-frame steps keeps the wave continuous while the pitch glides.
    phase += hz / Rate;
    // A 10 ms release at the note's end keeps it from clicking off.
    const double release = std::min(1.0, (seconds - t) / 0.01);
    Add(first + i, amplitude * Envelope(t, attack, decay) * static_cast<float>(release) * Oscillator(wave, phase));
  }
}

void Buffer::AddNoise(double start, double seconds, float cutoff, float amplitude, double attack, double decay,
                      std::uint32_t seed, bool highPass) {
  Noise noise(seed);
  OnePole filter(cutoff);
  OnePole second(cutoff);
  const long first = std::lround(start * Rate);
  const long count = std::lround(seconds * Rate);
  for (long i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / Rate;
    const float n = noise.Next();
    // Two filters in series cut more steeply than one; each keeps its own state.
    const float shaped = highPass ? second.High(filter.High(n)) : second.Low(filter.Low(n));
    const double release = std::min(1.0, (seconds - t) / 0.01);
    Add(first + i, amplitude * Envelope(t, attack, decay) * static_cast<float>(release) * shaped);
  }
}

void Buffer::CrossfadeLoop(double seconds) {
  // At most half the sound, so head and tail never overlap.
  const int fade = std::min(static_cast<int>(seconds * Rate), Frames() / 2);
  const int body = Frames() - fade;
  // The tail fades into the head: the new end meets the old frame after the head.
  for (int i = 0; i < fade; ++i) {
    const float w = static_cast<float>(i) / static_cast<float>(fade);
    // At i = 0 this is wholly the old frame `body`, which followed the new last frame. The sound
    // gets `fade` frames shorter.
    _samples[static_cast<std::size_t>(i)] =
        _samples[static_cast<std::size_t>(i)] * w + _samples[static_cast<std::size_t>(body + i)] * (1.0f - w);
  }
  _samples.resize(static_cast<std::size_t>(body));
}

void Buffer::Normalize(float peak) {
  float loudest = 0.0f;
  for (float s : _samples) loudest = std::max(loudest, std::fabs(s));
  // Silence has no peak to divide by.
  if (loudest <= 0.0f) return;
  for (float& s : _samples) s *= peak / loudest;
}

void Buffer::FadeEdges(double seconds) {
  const int fade = std::min(static_cast<int>(seconds * Rate), Frames() / 2);
  for (int i = 0; i < fade; ++i) {
    const float w = static_cast<float>(i) / static_cast<float>(fade);
    _samples[static_cast<std::size_t>(i)] *= w;
    _samples[_samples.size() - 1 - static_cast<std::size_t>(i)] *= w;
  }
}

std::vector<std::int16_t> Buffer::ToInt16() const {
  std::vector<std::int16_t> out(_samples.size());
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<std::int16_t>(std::lround(std::clamp(_samples[i], -1.0f, 1.0f) * 32767.0f));
  return out;
}

}  // namespace synth
