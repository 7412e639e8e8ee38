// Writes the game's sound effects and music as 16-bit mono WAV files into the
// folder named on the command line (content/sounds). Everything is synthesised
// from fixed seeds, so a run gives the same files byte for byte.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavFile.h"
#include "tools/SoundSynth.h"

using synth::Buffer;
using synth::NoteHz;
using synth::Wave;

namespace {

// A crunchy step in snow: a short burst of dull noise over a soft thump.
Buffer PushStep() {
  Buffer b(0.14);
  b.AddNoise(0.0, 0.14, 1800.0f, 1.0f, 0.004, 0.035, 11);
  b.AddNoise(0.01, 0.1, 4000.0f, 0.25f, 0.002, 0.02, 12);
  b.AddNote(0.0, 0.1, 110.0, 70.0, 0.5f, Wave::Sine, 0.003, 0.03);
  b.Normalize(0.7f);
  return b;
}

// The hop onto the belly: a quick rising "hup" with a puff of air.
Buffer Hop() {
  Buffer b(0.3);
  b.AddNote(0.0, 0.22, 260.0, 620.0, 0.55f, Wave::Triangle, 0.01, 0.09);
  b.AddNoise(0.0, 0.3, 2500.0f, 0.4f, 0.03, 0.08, 21);
  b.Normalize(0.65f);
  b.FadeEdges(0.003);
  return b;
}

// The belly meeting the snow after a hop.
Buffer Land() {
  Buffer b(0.22);
  b.AddNote(0.0, 0.2, 95.0, 55.0, 0.8f, Wave::Sine, 0.003, 0.06);
  b.AddNoise(0.0, 0.22, 1200.0f, 0.7f, 0.003, 0.05, 31);
  b.Normalize(0.6f);
  return b;
}

// Sliding on snow: a dull, grainy rush with slow swells (a seamless loop).
Buffer SlideSnow() {
  Buffer b(1.3);
  synth::Noise noise(41);
  synth::Noise grains(42);
  synth::OnePole low(700.0f);
  synth::OnePole lower(900.0f);
  for (int i = 0; i < b.Frames(); ++i) {
    const double t = static_cast<double>(i) / synth::Rate;
    float n = lower.Low(low.Low(noise.Next()));
    // Occasional crunchy grains.
    if (grains.Next() > 0.995f) n += 0.6f * grains.Next();
    b[i] = n * static_cast<float>(0.75 + 0.25 * std::sin(6.2831853 * 1.3 * t));
  }
  b.CrossfadeLoop(0.3);
  b.Normalize(0.6f);
  return b;
}

// Sliding on ice: a bright hiss with a faint glassy ring (a seamless loop).
Buffer SlideIce() {
  Buffer b(1.3);
  b.AddNoise(0.0, 1.3, 2500.0f, 1.0f, 0.0001, 1000.0, 51, true);
  b.AddNoise(0.0, 1.3, 6000.0f, 0.6f, 0.0001, 1000.0, 52);
  for (int i = 0; i < b.Frames(); ++i) {
    const double t = static_cast<double>(i) / synth::Rate;
    b[i] += 0.05f * static_cast<float>(std::sin(6.2831853 * (2093.0 * t + 2.0 * std::sin(6.2831853 * 3.0 * t))));
  }
  b.CrossfadeLoop(0.3);
  b.Normalize(0.5f);
  return b;
}

// Nose first into deep snow: a heavy "poomf" and scattering snow.
Buffer CrashSnow() {
  Buffer b(0.7);
  b.AddNote(0.0, 0.45, 90.0, 40.0, 1.0f, Wave::Sine, 0.004, 0.12);
  b.AddNoise(0.0, 0.7, 900.0f, 1.2f, 0.005, 0.15, 61);
  b.AddNoise(0.05, 0.6, 5000.0f, 0.25f, 0.02, 0.15, 62);
  b.Normalize(0.9f);
  return b;
}

// A hard knock on an obstacle.
Buffer HitObstacle() {
  Buffer b(0.45);
  b.AddNote(0.0, 0.4, 190.0, 150.0, 0.8f, Wave::Sine, 0.001, 0.07);
  b.AddNote(0.0, 0.3, 470.0, 430.0, 0.4f, Wave::Triangle, 0.001, 0.04);
  b.AddNoise(0.0, 0.08, 3000.0f, 0.9f, 0.0005, 0.012, 71);
  b.Normalize(0.9f);
  return b;
}

// Two penguins bouncing off each other: a rubbery boing.
Buffer Bump() {
  Buffer b(0.35);
  Buffer wobble(0.35);
  const int frames = b.Frames();
  double phase = 0.0;
  for (int i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / synth::Rate;
    const double hz = 330.0 - 160.0 * t / 0.35 + 25.0 * std::sin(6.2831853 * 18.0 * t);
    phase += hz / synth::Rate;
    b[i] = 0.8f * synth::Envelope(t, 0.004, 0.1) * synth::Oscillator(Wave::Triangle, phase);
  }
  b.AddNoise(0.0, 0.05, 2000.0f, 0.4f, 0.001, 0.01, 81);
  b.Normalize(0.75f);
  b.FadeEdges(0.003);
  return b;
}

// Seeing stars: little chirps circling the head.
Buffer Stun() {
  Buffer b(1.0);
  for (int i = 0; i < 6; ++i) {
    const double start = i * 0.15;
    const double from = i % 2 == 0 ? 1400.0 : 1750.0;
    b.AddNote(start, 0.14, from, from * 1.25, 0.5f * static_cast<float>(std::exp(-i * 0.25)), Wave::Sine, 0.005, 0.05);
  }
  b.Normalize(0.55f);
  return b;
}

// The race starts: a bright rising three-note "go".
Buffer Start() {
  Buffer b(0.8);
  const int notes[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) {
    const double hz = NoteHz(notes[i]);
    b.AddNote(i * 0.07, 0.8 - i * 0.07, hz, hz, 0.4f, Wave::Square, 0.003, 0.12);
    b.AddNote(i * 0.07, 0.8 - i * 0.07, hz * 2.0, hz * 2.0, 0.15f, Wave::Sine, 0.003, 0.2);
  }
  b.Normalize(0.6f);
  return b;
}

// Crossing the finish line: a bell with a rush of air.
Buffer Finish() {
  Buffer b(1.2);
  for (double hz : {880.0, 1320.0}) {
    b.AddNote(0.0, 1.2, hz, hz, 0.5f, Wave::Sine, 0.002, 0.35);
    b.AddNote(0.0, 1.0, hz * 2.76, hz * 2.76, 0.15f, Wave::Sine, 0.002, 0.15);
  }
  b.AddNoise(0.0, 0.6, 3000.0f, 0.3f, 0.05, 0.15, 91);
  b.Normalize(0.7f);
  return b;
}

// The level-complete popup: a short fanfare.
Buffer Win() {
  Buffer b(1.8);
  const int notes[] = {72, 76, 79, 84, 79, 84};
  const double starts[] = {0.0, 0.12, 0.24, 0.36, 0.6, 0.72};
  const double lengths[] = {0.12, 0.12, 0.12, 0.24, 0.12, 1.05};
  for (int i = 0; i < 6; ++i) {
    const double hz = NoteHz(notes[i]);
    b.AddNote(starts[i], lengths[i], hz, hz, 0.35f, Wave::Square, 0.005, 0.4);
    b.AddNote(starts[i], lengths[i], hz / 2.0, hz / 2.0, 0.3f, Wave::Triangle, 0.005, 0.4);
  }
  b.Normalize(0.6f);
  return b;
}

// The game-over popup: a sad falling "wah wah".
Buffer Fail() {
  Buffer b(1.5);
  const int notes[] = {67, 66, 65};
  for (int i = 0; i < 3; ++i) {
    const double hz = NoteHz(notes[i]);
    b.AddNote(i * 0.3, 0.3, hz, hz * 0.98, 0.45f, Wave::Saw, 0.02, 0.3);
  }
  // The last note sags and wobbles.
  double phase = 0.0;
  const int first = static_cast<int>(0.9 * synth::Rate);
  for (int i = first; i < b.Frames(); ++i) {
    const double t = static_cast<double>(i - first) / synth::Rate;
    const double hz = NoteHz(64) * (1.0 - 0.04 * t) + 6.0 * std::sin(6.2831853 * 5.0 * t);
    phase += hz / synth::Rate;
    b[i] += 0.45f * synth::Envelope(t, 0.02, 0.35) * synth::Oscillator(Wave::Saw, phase);
  }
  synth::OnePole soften(2500.0f);
  for (int i = 0; i < b.Frames(); ++i) b[i] = soften.Low(b[i]);
  b.Normalize(0.55f);
  b.FadeEdges(0.01);
  return b;
}

// A button press: a short soft tick.
Buffer Click() {
  Buffer b(0.06);
  b.AddNote(0.0, 0.06, 1800.0, 1200.0, 0.6f, Wave::Sine, 0.0005, 0.012);
  b.AddNoise(0.0, 0.02, 6000.0f, 0.3f, 0.0005, 0.004, 101);
  b.Normalize(0.5f);
  return b;
}

// Calm menu music: soft pads and a bell tune, 96 beats a minute, four bars (a loop).
Buffer MusicMenu() {
  const double beat = 60.0 / 96.0;
  Buffer b(16 * beat, true);
  const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
  for (int bar = 0; bar < 4; ++bar) {
    for (int n : chords[bar]) {
      for (double detune : {0.997, 1.003})
        b.AddNote(bar * 4 * beat, 4.4 * beat, NoteHz(n) * detune, NoteHz(n) * detune, 0.08f, Wave::Triangle, 0.6, 2.5);
    }
    b.AddNote(bar * 4 * beat, 3.8 * beat, NoteHz(chords[bar][0] - 24), NoteHz(chords[bar][0] - 24), 0.25f, Wave::Sine,
              0.05, 1.5);
  }
  const int tune[16] = {76, 79, 84, 79, 76, 72, 76, 0, 77, 81, 77, 74, 79, 74, 71, 0};
  for (int i = 0; i < 16; ++i) {
    if (!tune[i]) continue;
    const double hz = NoteHz(tune[i]);
    b.AddNote(i * beat, 1.2 * beat, hz, hz, 0.12f, Wave::Sine, 0.005, 0.35);
    b.AddNote(i * beat, 0.6 * beat, hz * 2.0, hz * 2.0, 0.03f, Wave::Sine, 0.005, 0.12);
  }
  b.Normalize(0.5f);
  return b;
}

// Race music: bass, drums and a bouncy tune, 120 beats a minute, four bars (a loop).
Buffer MusicRace() {
  const double beat = 0.5;
  Buffer b(16 * beat, true);
  const int roots[4] = {45, 41, 36, 43};
  for (int bar = 0; bar < 4; ++bar) {
    for (int eighth = 0; eighth < 8; ++eighth) {
      const double start = (bar * 4 + eighth * 0.5) * beat;
      const int note = roots[bar] + (eighth % 2 == 1 ? 12 : 0);
      b.AddNote(start, 0.45 * beat, NoteHz(note), NoteHz(note), 0.3f, Wave::Triangle, 0.005, 0.15);
      b.AddNoise(start + 0.25 * beat, 0.05, 7000.0f, 0.08f, 0.001, 0.015, 200u + static_cast<unsigned>(eighth), true);
    }
    for (int q = 0; q < 4; ++q) {
      const double start = (bar * 4 + q) * beat;
      b.AddNote(start, 0.18, 120.0, 45.0, 0.5f, Wave::Sine, 0.002, 0.06);
      if (q % 2 == 1) b.AddNoise(start, 0.15, 3000.0f, 0.25f, 0.002, 0.05, 300u + static_cast<unsigned>(bar));
    }
  }
  const int tune[32] = {69, 0, 72, 74, 76, 0, 74, 72, 69, 0, 72, 0, 74, 72, 69, 0,
                        67, 0, 69, 72, 74, 0, 72, 69, 67, 0, 64, 0, 67, 0,  0,  0};
  for (int i = 0; i < 32; ++i) {
    if (!tune[i]) continue;
    const double hz = NoteHz(tune[i]);
    b.AddNote(i * 0.5 * beat, 0.45 * beat, hz, hz, 0.12f, Wave::Square, 0.005, 0.12);
  }
  synth::OnePole soften(3500.0f);
  for (int i = 0; i < b.Frames(); ++i) b[i] = soften.Low(b[i]);
  b.Normalize(0.5f);
  return b;
}

bool Write(const std::filesystem::path& folder, const char* name, const Buffer& buffer) {
  const engine::AudioClip clip(name, 1, synth::Rate, buffer.ToInt16());
  const std::vector<std::uint8_t> bytes = engine::WavFile::Encode(clip);
  const std::filesystem::path path = folder / (std::string(name) + ".wav");
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "could not write %s\n", path.string().c_str());
    return false;
  }
  std::printf("%-16s %6.2f s %8zu bytes\n", name, clip.Duration(), bytes.size());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  struct Sound {
    const char* name;
    Buffer (*make)();
  };
  const Sound sounds[] = {{"push_step", PushStep},
                          {"hop", Hop},
                          {"land", Land},
                          {"slide_snow", SlideSnow},
                          {"slide_ice", SlideIce},
                          {"crash_snow", CrashSnow},
                          {"hit_obstacle", HitObstacle},
                          {"bump", Bump},
                          {"stun", Stun},
                          {"start", Start},
                          {"finish", Finish},
                          {"win", Win},
                          {"fail", Fail},
                          {"click", Click},
                          {"music_menu", MusicMenu},
                          {"music_race", MusicRace}};
  bool ok = true;
  for (const Sound& sound : sounds) ok = Write(folder, sound.name, sound.make()) && ok;
  return ok ? 0 : 1;
}
