#pragma once

#include <cstdint>
#include <vector>

// Small deterministic synthesis helpers for the sound generator: the same source
// gives the same samples on every machine (no library random generators).
namespace synth {

// Frames per second of every generated sound.
inline constexpr int Rate = 22050;

// White noise in -1..1 from a fixed seed (a 32-bit linear congruential generator).
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : _state(seed) {}
  float Next();

 private:
  std::uint32_t _state;
};

// One-pole low-pass filter; High() gives the matching high-pass.
class OnePole {
 public:
  // `cutoff` in Hz.
  explicit OnePole(float cutoff);
  float Low(float x);
  float High(float x) { return x - Low(x); }

 private:
  float _a;
  float _z = 0.0f;
};

enum class Wave { Sine, Triangle, Square, Saw };

// One oscillator sample at `phase` (cycles).
float Oscillator(Wave wave, double phase);
// Attack-then-exponential-decay envelope at `t` seconds (0..1).
float Envelope(double t, double attack, double decay);
// Frequency in Hz of a MIDI note number (69 = A 440 Hz).
double NoteHz(int note);

// A mono sound being built, `seconds` long. With `loop` set, whatever is written past
// the end wraps round to the start, so notes that ring over the loop point join up.
class Buffer {
 public:
  Buffer(double seconds, bool loop = false);
  int Frames() const { return static_cast<int>(_samples.size()); }
  // Adds `value` at frame `frame` (wrapped for a loop, dropped outside otherwise).
  void Add(long frame, float value);
  float& operator[](int frame) { return _samples[static_cast<std::size_t>(frame)]; }

  // Adds a note from `start` seconds lasting `seconds`: a pitch gliding from `fromHz`
  // to `toHz`, `amplitude` at the peak of an attack/decay envelope.
  void AddNote(double start, double seconds, double fromHz, double toHz, float amplitude, Wave wave, double attack,
               double decay);
  // Adds low-passed noise from `start` for `seconds` with an attack/decay envelope.
  void AddNoise(double start, double seconds, float cutoff, float amplitude, double attack, double decay,
                std::uint32_t seed, bool highPass = false);

  // Blends the last `seconds` of the sound into its start, so it loops without a click.
  void CrossfadeLoop(double seconds);
  // Scales so the loudest sample reaches `peak` (0..1).
  void Normalize(float peak);
  // Short fades at both ends (no click at the start or end of a one-shot).
  void FadeEdges(double seconds);
  // The samples as 16-bit values.
  std::vector<std::int16_t> ToInt16() const;

 private:
  std::vector<float> _samples;
  bool _loop;
};

}  // namespace synth
