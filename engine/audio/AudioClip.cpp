#include "engine/audio/AudioClip.h"

#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<std::int16_t> samples)
    : _name(std::move(name)),
      _channels(channels == 2 ? 2 : 1),
      _sampleRate(sampleRate > 0 ? sampleRate : 1),
      _samples(std::move(samples)) {
  // A stereo clip with an odd sample count loses its last half frame.
  if (_samples.size() % static_cast<std::size_t>(_channels) != 0) _samples.pop_back();
}

}  // namespace engine
