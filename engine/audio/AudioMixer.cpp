/*
 * Plays clips through a fixed set of voice slots shared by two threads. Main-thread calls check
 * ids against _records and queue commands; Mix or Advance applies them to _voices on the audio
 * thread and queues a report when a voice ends. Update takes those reports and frees the slots, so
 * without regular calls to it Play runs out of voices. Ids carry a generation or serial number, so
 * one kept after its slot is reused no longer matches.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

constexpr float MinPitch = 0.125f;
constexpr float MaxPitch = 8.0f;

float ClampPitch(float pitch) {
  return std::isfinite(pitch) ? std::clamp(pitch, MinPitch, MaxPitch) : 1.0f;
}
// Gains above this are taken as this: the sum stays far inside what a float holds exactly enough.
constexpr float MaxVolume = 16.0f;

// A NaN or infinite volume becomes silence, where a bad pitch becomes normal speed.
float ClampVolume(float volume) {
  return std::isfinite(volume) ? std::clamp(volume, 0.0f, MaxVolume) : 0.0f;
}

}  // namespace

AudioMixer::AudioMixer(int sampleRate) : _sampleRate(sampleRate > 0 ? sampleRate : DefaultSampleRate) {
  _pending.reserve(64);
}

AudioMixer::~AudioMixer() = default;

// Reuses a freed slot if there is one. Its generation was already raised by FreeClip, so older ids
// for the slot stay stale.
AudioClipId AudioMixer::AddClip(std::shared_ptr<const AudioClip> clip) {
  if (!clip || clip->FrameCount() == 0) return {};
  std::uint32_t index;
  if (!_freeClips.empty()) {
    index = _freeClips.back();
    _freeClips.pop_back();
  } else {
    index = static_cast<std::uint32_t>(_clips.size());
    _clips.emplace_back();
  }
  _clips[index].clip = std::move(clip);
  return {index, _clips[index].generation};
}

void AudioMixer::FreeClip(AudioClipId id) {
  if (!GetClip(id)) return;
  // Voices are stopped through their own ids before the slot is emptied. Each record shares
  // ownership of the clip, so the reset below drops only the table's reference.
  for (std::uint32_t slot = 0; slot < MaxVoices; ++slot) {
    const VoiceRecord& record = _records[slot];
    if (record.busy && !record.stopRequested && record.clipId == id) Stop({slot, record.serial});
  }
  ClipSlot& entry = _clips[id.index];
  entry.clip.reset();
  // Wraps from the largest value to 1, since 0 means no clip.
  entry.generation = entry.generation + 1 == 0 ? 1 : entry.generation + 1;
  _freeClips.push_back(id.index);
}

const AudioClip* AudioMixer::GetClip(AudioClipId id) const {
  if (!id || id.index >= _clips.size() || _clips[id.index].generation != id.generation) return nullptr;
  return _clips[id.index].clip.get();
}

VoiceId AudioMixer::Play(AudioClipId clipId, const VoiceSettings& settings) {
  if (!GetClip(clipId)) return {};
  // The search starts after the slot used last and wraps: with _nextSlot at 30 and slots 30 and 31
  // busy, it tries 30, 31, then 0. A stopped voice still holds its slot until Update sees its end.
  for (int tried = 0; tried < MaxVoices; ++tried) {
    const int slot = (_nextSlot + tried) % MaxVoices;
    VoiceRecord& record = _records[slot];
    if (record.busy) continue;
    _nextSlot = (slot + 1) % MaxVoices;
    record.clip = _clips[clipId.index].clip;
    record.clipId = clipId;
    record.serial = record.serial + 1 == 0 ? 1 : record.serial + 1;
    record.busy = true;
    record.stopRequested = false;
    detail::MixerCommand command;
    command.kind = detail::MixerCommand::Kind::Start;
    command.slot = static_cast<std::uint32_t>(slot);
    command.serial = record.serial;
    // A raw pointer, kept valid by the shared pointer in the record until Update clears it.
    command.clip = record.clip.get();
    command.value = ClampVolume(settings.volume);
    command.pitch = ClampPitch(settings.pitch);
    command.frames = Frames(settings.fadeInSeconds);
    command.loop = settings.loop;
    command.bus = settings.bus;
    Send(command);
    if (_recordStarts) _started.push_back(record.clip->GetName());
    return {static_cast<std::uint32_t>(slot), record.serial};
  }
  return {};
}

const AudioMixer::VoiceRecord* AudioMixer::Find(VoiceId voice) const {
  if (!voice || voice.slot >= MaxVoices) return nullptr;
  const VoiceRecord& record = _records[voice.slot];
  return record.busy && !record.stopRequested && record.serial == voice.serial ? &record : nullptr;
}

void AudioMixer::Stop(VoiceId voice, float fadeSeconds) {
  if (!Find(voice)) return;
  // From here on Find refuses the voice, so it takes no further changes while it fades. The record
  // stays busy, which keeps its slot and clip reserved.
  _records[voice.slot].stopRequested = true;
  detail::MixerCommand command;
  command.kind = detail::MixerCommand::Kind::Stop;
  command.slot = voice.slot;
  command.serial = voice.serial;
  command.frames = std::max(Frames(fadeSeconds), 1);
  Send(command);
}

void AudioMixer::SetVolume(VoiceId voice, float volume, float rampSeconds) {
  if (!Find(voice)) return;
  detail::MixerCommand command;
  command.kind = detail::MixerCommand::Kind::SetVolume;
  command.slot = voice.slot;
  command.serial = voice.serial;
  command.value = ClampVolume(volume);
  command.frames = Frames(rampSeconds);
  Send(command);
}

void AudioMixer::SetPitch(VoiceId voice, float pitch) {
  if (!Find(voice)) return;
  detail::MixerCommand command;
  command.kind = detail::MixerCommand::Kind::SetPitch;
  command.slot = voice.slot;
  command.serial = voice.serial;
  command.pitch = ClampPitch(pitch);
  Send(command);
}

bool AudioMixer::IsPlaying(VoiceId voice) const {
  return Find(voice) != nullptr;
}

int AudioMixer::PlayingCount() const {
  int count = 0;
  for (const VoiceRecord& record : _records) count += record.busy && !record.stopRequested ? 1 : 0;
  return count;
}

void AudioMixer::SetBusVolume(AudioBus bus, float volume, float rampSeconds) {
  // Holds the target, so GetBusVolume gives the new value at once while the ramp is still running.
  _busVolume[static_cast<int>(bus)] = ClampVolume(volume);
  detail::MixerCommand command;
  command.kind = detail::MixerCommand::Kind::SetBusVolume;
  command.bus = bus;
  command.value = ClampVolume(volume);
  command.frames = Frames(rampSeconds);
  Send(command);
}

void AudioMixer::SetMuted(bool muted) {
  if (muted == _muted) return;
  _muted = muted;
  detail::MixerCommand command;
  command.kind = detail::MixerCommand::Kind::SetMuted;
  command.value = muted ? 0.0f : 1.0f;
  command.frames = Frames(DeclickSeconds);
  Send(command);
}

void AudioMixer::Update() {
  Ended ended;
  while (_ended.TryPop(ended)) {
    VoiceRecord& record = _records[ended.slot];
    // The serial ties the report to the start it belongs to; one that does not match must not free
    // the slot.
    if (!record.busy || record.serial != ended.serial) continue;
    record.busy = false;
    record.stopRequested = false;
    record.clip.reset();
    record.clipId = {};
  }
  FlushPending();
}

// The negated test also turns NaN into 0. For example 0.004 seconds at 48000 frames per second
// gives 192.
int AudioMixer::Frames(float seconds) const {
  if (!(seconds > 0.0f)) return 0;
  return static_cast<int>(std::min(std::lround(static_cast<double>(seconds) * _sampleRate), 0x7fffffffL));
}

// A full queue loses nothing: the command waits in _pending until Update sends it.
void AudioMixer::Send(const detail::MixerCommand& command) {
  // Commands keep their order: once one waits, every later one waits behind it.
  if (!_pending.empty() || !_commands.TryPush(command)) _pending.push_back(command);
}

void AudioMixer::FlushPending() {
  std::size_t sent = 0;
  while (sent < _pending.size() && _commands.TryPush(_pending[sent])) ++sent;
  _pending.erase(_pending.begin(), _pending.begin() + static_cast<std::ptrdiff_t>(sent));
}

// Runs on the audio thread. Bus and mute commands carry no voice, so they are handled before the
// slot is looked up.
void AudioMixer::Apply(const detail::MixerCommand& command) {
  using Kind = detail::MixerCommand::Kind;
  if (command.kind == Kind::SetBusVolume) {
    _bus[static_cast<int>(command.bus)].Set(command.value, command.frames);
    return;
  }
  if (command.kind == Kind::SetMuted) {
    _master.Set(command.value, command.frames);
    return;
  }
  detail::MixerVoice& voice = _voices[command.slot];
  if (command.kind == Kind::Start) {
    voice.clip = command.clip;
    voice.serial = command.serial;
    voice.position = 0.0;
    // Clip frames per output frame at normal pitch: a 24000 Hz clip in a 48000 Hz mix gives 0.5.
    voice.rateRatio = static_cast<double>(command.clip->SampleRate()) / _sampleRate;
    voice.pitch = command.pitch;
    // A fade-in starts from silence; without one the gain starts at its target, so nothing is left
    // over from the slot's previous voice.
    voice.gain.Jump(command.frames > 0 ? 0.0f : command.value);
    voice.gain.Set(command.value, command.frames);
    voice.bus = command.bus;
    voice.loop = command.loop;
    voice.stopping = false;
    voice.active = true;
    return;
  }
  // The voice may have reached its end while the command was on its way; the command is then
  // dropped.
  if (!voice.active || voice.serial != command.serial) return;
  switch (command.kind) {
    case Kind::Stop:
      voice.stopping = true;
      voice.gain.Set(0.0f, command.frames);
      break;
    case Kind::SetVolume:
      // A new volume must not replace the fade to silence that ends the voice.
      if (!voice.stopping) voice.gain.Set(command.value, command.frames);
      break;
    case Kind::SetPitch:
      voice.pitch = command.pitch;
      break;
    default:
      break;
  }
}

void AudioMixer::EndVoice(int slot) {
  detail::MixerVoice& voice = _voices[slot];
  voice.active = false;
  voice.clip = nullptr;
  // Never full: a slot reports at most once per start, and the main thread reuses
  // a slot only after it has taken that report.
  _ended.TryPush({static_cast<std::uint32_t>(slot), voice.serial});
}

void AudioMixer::Mix(std::int16_t* out, int frames) {
  detail::MixerCommand command;
  while (_commands.TryPop(command)) Apply(command);
  while (frames > 0) {
    const int chunk = std::min(frames, detail::MixChunkFrames);
    std::fill(_sum.begin(), _sum.begin() + 2 * chunk, 0.0f);
    // The ramps move on once per frame, before any voice is rendered, so all voices on a bus share
    // the same gains. Each bus has its own run of MixChunkFrames values.
    for (int i = 0; i < chunk; ++i) {
      const float master = _master.Next();
      for (int b = 0; b < AudioBusCount; ++b) _busGain[b * detail::MixChunkFrames + i] = _bus[b].Next() * master;
    }
    for (int slot = 0; slot < MaxVoices; ++slot) {
      detail::MixerVoice& voice = _voices[slot];
      if (!voice.active) continue;
      const float* busGain = _busGain.data() + static_cast<int>(voice.bus) * detail::MixChunkFrames;
      if (!voice.Render(_sum.data(), busGain, chunk)) EndVoice(slot);
    }
    for (int i = 0; i < 2 * chunk; ++i) {
      // A sum of 1.0 becomes 32767; 1.5 would be about 49150 and is held at 32767 instead of
      // wrapping round to a negative sample.
      const long value = std::lrint(_sum[i] * 32767.0f);
      out[i] = static_cast<std::int16_t>(std::clamp(value, -32768L, 32767L));
    }
    out += 2 * chunk;
    frames -= chunk;
  }
}

void AudioMixer::Advance(int frames) {
  detail::MixerCommand command;
  while (_commands.TryPop(command)) Apply(command);
  // Waiting commands have been applied by now, even when there are no frames to move on by.
  if (frames <= 0) return;
  _master.Advance(frames);
  for (detail::GainRamp& bus : _bus) bus.Advance(frames);
  for (int slot = 0; slot < MaxVoices; ++slot) {
    detail::MixerVoice& voice = _voices[slot];
    if (voice.active && !voice.Skip(frames)) EndVoice(slot);
  }
}

}  // namespace engine
