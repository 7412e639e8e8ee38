#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "support/AllocationCounter.h"

namespace {

constexpr int kBufferFrames = 1024;

// A second of a tone with some noise, mono or stereo, at `rate`.
std::shared_ptr<const engine::AudioClip> Tone(int channels, int rate, float frequency) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(rate * channels));
  std::uint32_t noise = 12345;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    noise = noise * 1664525u + 1013904223u;
    const double t = static_cast<double>(i / channels) / rate;
    const double value = 0.4 * std::sin(6.283185307 * frequency * t) + 0.05 * ((noise >> 16) / 32768.0 - 1.0);
    samples[i] = static_cast<std::int16_t>(value * 32767.0);
  }
  return std::make_shared<engine::AudioClip>("tone", channels, rate, std::move(samples));
}

// The audio callback's work for one buffer of 1,024 frames with `state.range(0)`
// voices playing (looping, mono and stereo clips at 22,050 and 48,000 frames per
// second, pitches from 0.7 to 1.5, on both buses). "load_percent" is the time per
// buffer as a share of the buffer's duration; "allocations" counts heap allocations
// inside Mix, which must stay 0.
void BM_MixBuffer(benchmark::State& state) {
  engine::AudioMixer mixer;
  const engine::AudioClipId clips[] = {mixer.AddClip(Tone(1, 22050, 220.0f)), mixer.AddClip(Tone(2, 48000, 330.0f)),
                                       mixer.AddClip(Tone(1, 48000, 440.0f))};
  const int voices = static_cast<int>(state.range(0));
  for (int i = 0; i < voices; ++i) {
    engine::VoiceSettings settings;
    settings.loop = true;
    settings.volume = 0.1f;
    settings.pitch = 0.7f + 0.05f * static_cast<float>(i);
    settings.bus = i % 4 == 0 ? engine::AudioBus::Music : engine::AudioBus::Effects;
    mixer.Play(clips[i % 3], settings);
  }
  std::vector<std::int16_t> buffer(2 * kBufferFrames);
  mixer.Mix(buffer.data(), kBufferFrames);
  std::uint64_t allocations = 0;
  double seconds = 0.0;
  for (auto _ : state) {
    AllocationCounter::Scope scope;
    const auto start = std::chrono::steady_clock::now();
    mixer.Mix(buffer.data(), kBufferFrames);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    allocations += scope.Allocations();
    benchmark::DoNotOptimize(buffer.data());
  }
  const double bufferSeconds = static_cast<double>(kBufferFrames) / mixer.SampleRate();
  const double iterations = static_cast<double>(state.iterations());
  state.counters["load_percent"] = benchmark::Counter(100.0 * seconds / iterations / bufferSeconds);
  state.counters["allocations"] = benchmark::Counter(static_cast<double>(allocations));
  state.SetItemsProcessed(state.iterations() * kBufferFrames);
}
BENCHMARK(BM_MixBuffer)->Arg(1)->Arg(16)->Arg(32);

}  // namespace
BENCHMARK_MAIN();
