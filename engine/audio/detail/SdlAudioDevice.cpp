/*
 * Opens SDL's default output and has its callback pull buffers straight from the mixer. An opened
 * object holds one device and one reference to SDL's audio subsystem, and its destructor gives
 * back both.
 */
#include "engine/audio/detail/SdlAudioDevice.h"

#include <SDL.h>

#include <cstdint>
#include <utility>

#include "engine/audio/AudioMixer.h"

namespace engine::detail {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(AudioMixer& mixer, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("SDL audio: ") + SDL_GetError();
    return nullptr;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = mixer.SampleRate();
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 2;
  wanted.samples = BufferFrames;
  wanted.callback = &SdlAudioDevice::Callback;
  // The callback gets the bare mixer pointer, so the mixer must outlive the device.
  wanted.userdata = &mixer;
  SDL_AudioSpec obtained{};
  // No changes allowed: SDL converts our format to the hardware's itself.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device == 0) {
    error = std::string("SDL audio device: ") + SDL_GetError();
    // SDL counts subsystem starts; a failed open has no object whose destructor could balance this
    // one.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  std::unique_ptr<SdlAudioDevice> opened(new SdlAudioDevice(device, driver ? driver : "unknown"));
  // SDL opens devices paused, so no callback runs until this call.
  SDL_PauseAudioDevice(device, 0);
  return opened;
}

SdlAudioDevice::~SdlAudioDevice() {
  SDL_CloseAudioDevice(_device);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Callback(void* mixer, std::uint8_t* stream, int bytes) {
  // Four bytes per frame: two channels of 16 bits. The buffer is 16-bit aligned.
  static_cast<AudioMixer*>(mixer)->Mix(reinterpret_cast<std::int16_t*>(stream), bytes / 4);
}

}  // namespace engine::detail
