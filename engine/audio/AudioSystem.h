#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/scene/SceneSystem.h"

namespace engine {

namespace detail {
class SdlAudioDevice;
}

// The scene's sound service: one mixer, the clips loaded from content, and where
// the mix goes. With a device (OpenDevice), the device's audio thread mixes. Without
// one (headless runs, tests, or no sound hardware) the null output stands in: at the
// end of every frame the scene mixes exactly that frame's real time of sound on its
// own thread and keeps the buffer, so everything plays the same and tests can read
// what was played. Reached with scene.GetSystem<AudioSystem>().
class AudioSystem : public SceneSystem {
 public:
  explicit AudioSystem(Scene& scene);
  ~AudioSystem() override;

  // Opens the platform's audio device. False, with one warning in the log, when
  // there is none; the null output then goes on standing in.
  bool OpenDevice();
  // Back to the null output.
  void CloseDevice();
  bool HasDevice() const { return _device != nullptr; }

  AudioMixer& GetMixer() { return *_mixer; }
  const AudioMixer& GetMixer() const { return *_mixer; }

  // The folder sound paths are relative to (the scene's content root unless set).
  void SetContentRoot(std::filesystem::path root) { _contentRoot = std::move(root); }
  std::filesystem::path GetContentRoot() const;

  // The clip of a WAV file at `path` under the content folder, loaded once and then
  // shared. A bad path, a missing or a broken file is named in one error message
  // (asking again repeats nothing) and gives no id: playing it does nothing.
  AudioClipId LoadClip(const std::string& path);

  // Whether the null output mixes sound (the default: tests read it) or only moves
  // the voices on (simulations, where nobody listens and mixing would be most of
  // a frame's work). Voices start, end and report the same either way.
  void SetNullOutputMixing(bool mixing) { _nullOutputMixes = mixing; }
  bool IsNullOutputMixing() const { return _nullOutputMixes; }

  // The null output's mix of the last frame: interleaved stereo, 16-bit (empty
  // while the null output does not mix).
  const std::vector<std::int16_t>& LastMixed() const { return _lastMixed; }
  // Loudest sample magnitude of the last frame's null-output mix (0..32767).
  int LastPeak() const;

  // Step 11: the null output mixes the frame; ended voices are collected.
  void EndOfFrame() override;

 private:
  // Empty: the scene's content root.
  std::filesystem::path _contentRoot;
  std::unique_ptr<AudioMixer> _mixer;
  std::unique_ptr<detail::SdlAudioDevice> _device;
  std::map<std::string, AudioClipId> _loaded;
  std::vector<std::int16_t> _lastMixed;
  // Output frames owed to the null output: real time since the last mix, times the rate.
  double _owedFrames = 0.0;
  bool _nullOutputMixes = true;
};

}  // namespace engine
