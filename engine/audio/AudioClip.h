#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A sound held in memory: 16-bit samples, mono or interleaved stereo, at the rate
// it was recorded. Immutable once made, so the audio thread reads it without locks.
class AudioClip {
 public:
  // `samples` holds FrameCount() * channels values; `channels` is 1 or 2.
  AudioClip(std::string name, int channels, int sampleRate, std::vector<std::int16_t> samples);

  // Where the clip came from (a content path, or a name given by code).
  const std::string& GetName() const { return _name; }
  // 1 (mono) or 2 (interleaved left, right).
  int Channels() const { return _channels; }
  // Frames per second of the recording.
  int SampleRate() const { return _sampleRate; }
  // Frames (one sample per channel each).
  int FrameCount() const { return static_cast<int>(_samples.size()) / _channels; }
  // Length in seconds.
  double Duration() const { return static_cast<double>(FrameCount()) / _sampleRate; }
  const std::vector<std::int16_t>& Samples() const { return _samples; }

 private:
  std::string _name;
  int _channels;
  int _sampleRate;
  std::vector<std::int16_t> _samples;
};

}  // namespace engine
