#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class AudioMixer;
}

namespace engine::detail {

// The platform's audio output through SDL2: a device opened for 16-bit stereo at
// the mixer's rate, whose callback (on SDL's audio thread) asks the mixer for each
// buffer. SDL converts to whatever the hardware wants. Only the callback mechanism
// is used, so the same code serves emscripten's SDL2 audio.
class SdlAudioDevice {
 public:
  // Frames per buffer asked of the device (about 21 ms at 48,000 frames per second).
  static constexpr int BufferFrames = 1024;

  // Opens the default device and starts it; nullptr with `error` set when there is none.
  static std::unique_ptr<SdlAudioDevice> Open(AudioMixer& mixer, std::string& error);
  // Stops the callback (waiting for a running one to return) and closes the device.
  ~SdlAudioDevice();
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  // The SDL driver in use ("pulseaudio", "alsa", "dummy", ...).
  const std::string& DriverName() const { return _driver; }

 private:
  SdlAudioDevice(std::uint32_t device, std::string driver) : _device(device), _driver(std::move(driver)) {}
  static void Callback(void* mixer, std::uint8_t* stream, int bytes);

  std::uint32_t _device;
  std::string _driver;
};

}  // namespace engine::detail
