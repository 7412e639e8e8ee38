#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/audio/AudioMixer.h"
#include "game/audio/SoundCue.h"

namespace engine {
class AudioSystem;
class Log;
}  // namespace engine

// The clip and volume of every cue. The list is a JSON object whose keys are cue
// names, each {"file": "sounds/x.wav", "volume": 0..1}. A cue the list leaves out
// keeps its default (sounds/<cue>.wav at full volume); an unknown cue or a field of
// the wrong kind is reported with the file and skipped. A missing or broken list is
// named in one error and the game runs silent; a missing or broken sound file
// leaves only its cue silent.
class SoundBank {
 public:
  // Where the list lives under the content folder.
  static constexpr const char* DefaultListPath = "sounds/sounds.json";

  struct Entry {
    std::string file;
    float volume = 1.0f;
    // No id when the file could not be loaded: the cue stays silent.
    engine::AudioClipId clip;
  };

  // Reads the list from `text` (`listName` names it in messages) and loads every cue's clip.
  void Parse(std::string_view text, const std::string& listName, engine::AudioSystem& audio, engine::Log& log);
  // Reads the list file at `path` under the content folder and loads every cue's clip.
  void Load(const std::string& path, engine::AudioSystem& audio, engine::Log& log);

  const Entry& Get(SoundCue cue) const { return _entries[static_cast<int>(cue)]; }

 private:
  void LoadClips(engine::AudioSystem& audio);
  std::array<Entry, SoundCueCount> _entries;
};
