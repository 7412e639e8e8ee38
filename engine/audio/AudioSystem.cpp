/*
 * Joins a scene to its mixer and settles who pulls sound from it. While a device is open, its
 * callback mixes; otherwise EndOfFrame turns elapsed real time into output frames and mixes or
 * skips them itself. Either way EndOfFrame finishes with the mixer's Update. LoadClip feeds the
 * same mixer through a cache keyed by path.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/detail/SdlAudioDevice.h"
#include "engine/scene/Scene.h"

namespace engine {

AudioSystem::AudioSystem(Scene& scene) : SceneSystem(scene), _mixer(std::make_unique<AudioMixer>()) {
  // A long frame (0.1 s at most counts) fits without growing.
  _lastMixed.reserve(static_cast<std::size_t>(_mixer->SampleRate() / 10 + 1) * 2);
}

AudioSystem::~AudioSystem() {
  // The device's thread reads the mixer: stop it first.
  _device.reset();
}

bool AudioSystem::OpenDevice() {
  if (_device) return true;
  std::string error;
  _device = detail::SdlAudioDevice::Open(*_mixer, error);
  if (!_device) {
    GetScene().GetLog().Warning("No sound device (" + error + "); the game runs silent");
    return false;
  }
  // EndOfFrame leaves this buffer alone while a device is open, so without clearing, LastPeak
  // would keep reporting an old mix.
  _lastMixed.clear();
  return true;
}

void AudioSystem::CloseDevice() {
  _device.reset();
  _owedFrames = 0.0;
}

std::filesystem::path AudioSystem::GetContentRoot() const {
  return _contentRoot.empty() ? GetScene().GetContent().GetRoot() : _contentRoot;
}

AudioClipId AudioSystem::LoadClip(const std::string& path) {
  auto found = _loaded.find(path);
  if (found != _loaded.end()) return found->second;
  AudioClipId id;
  if (!AudioClipLoader::IsSafeContentPath(path)) {
    GetScene().GetLog().Error("Sound file name '" + path +
                              "' is not a plain path inside the content folder; it stays silent");
  } else {
    const std::filesystem::path file = GetContentRoot() / path;
    id = _mixer->AddClip(AudioClipLoader::Load(file, path, GetScene().GetLog()));
  }
  // A refused path is stored too, with its default id, so the next request returns at the lookup
  // and logs nothing.
  _loaded.emplace(path, id);
  return id;
}

int AudioSystem::LastPeak() const {
  int peak = 0;
  for (std::int16_t sample : _lastMixed) peak = std::max(peak, std::abs(static_cast<int>(sample)));
  return peak;
}

void AudioSystem::EndOfFrame() {
  if (!_device) {
    _owedFrames += static_cast<double>(GetScene().GetTime().unscaledDeltaTime) * _mixer->SampleRate();
    // Only whole frames can be mixed; the fraction carries over. At 48,000 per second, 0.0101 s
    // owes 484.8: 484 are mixed now and 0.8 joins the next frame.
    const int frames = static_cast<int>(_owedFrames);
    _owedFrames -= frames;
    if (!_nullOutputMixes) {
      _lastMixed.clear();
      _mixer->Advance(frames);
    } else {
      _lastMixed.resize(static_cast<std::size_t>(frames) * 2);
      if (frames > 0) _mixer->Mix(_lastMixed.data(), frames);
    }
  }
  _mixer->Update();
}

}  // namespace engine
