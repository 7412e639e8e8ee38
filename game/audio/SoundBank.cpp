/*
 * Fills the table of cue entries from a JSON list and asks the audio system for their clips. Load
 * reads the file into memory and hands the text to Parse, which first resets the entries to their
 * defaults and then lays the list's fields over them. Clips are loaded last, so they follow the
 * final file names. When the list can't be used, the entries are emptied instead, which also drops
 * clips from an earlier load.
 */
#include "game/audio/SoundBank.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace {

// "PushStep" -> "sounds/push_step.wav".
std::string DefaultFile(SoundCue cue) {
  std::string file = "sounds/";
  const std::string_view name = SoundCueName(cue);
  // A capital gets an underscore before it unless it comes first: "MusicMenu" gives "music_menu".
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (std::isupper(static_cast<unsigned char>(c))) {
      if (i > 0) file += '_';
      file += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else {
      file += c;
    }
  }
  return file + ".wav";
}

// Writes `cue` only on a match, so the caller must not read it after false. The comparison is
// case-sensitive.
bool FindCue(const std::string& name, SoundCue& cue) {
  for (int i = 0; i < SoundCueCount; ++i) {
    if (SoundCueName(static_cast<SoundCue>(i)) == name) {
      cue = static_cast<SoundCue>(i);
      return true;
    }
  }
  return false;
}

}  // namespace

void SoundBank::Parse(std::string_view text, const std::string& listName, engine::AudioSystem& audio,
                      engine::Log& log) {
  // The last argument turns off exceptions: malformed text gives a discarded value, which then
  // fails the is_object tests below.
  const nlohmann::json root = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  for (int i = 0; i < SoundCueCount; ++i)
    _entries[i] = root.is_object() ? Entry{DefaultFile(static_cast<SoundCue>(i)), 1.0f, {}} : Entry{};
  if (!root.is_object()) {
    log.Error("Sound list " + listName + " is not a JSON object; the game runs silent");
    return;
  }
  // Each field is checked separately, so a bad volume doesn't cost a cue its valid file name.
  // Volumes outside the range are clamped: 1.7 becomes 1.
  for (auto it = root.begin(); it != root.end(); ++it) {
    SoundCue cue;
    if (!FindCue(it.key(), cue)) {
      log.Warning("Sound list " + listName + ": unknown sound '" + it.key() + "' is skipped");
      continue;
    }
    Entry& entry = _entries[static_cast<int>(cue)];
    const nlohmann::json& value = it.value();
    if (!value.is_object()) {
      log.Error("Sound list " + listName + ": '" + it.key() + "' is not an object; it keeps its defaults");
      continue;
    }
    if (auto file = value.find("file"); file != value.end()) {
      if (file->is_string())
        entry.file = file->get<std::string>();
      else
        log.Error("Sound list " + listName + ": '" + it.key() + ".file' is not a string; it keeps " + entry.file);
    }
    if (auto volume = value.find("volume"); volume != value.end()) {
      if (volume->is_number() && std::isfinite(volume->get<double>()))
        entry.volume = std::clamp(volume->get<float>(), 0.0f, 1.0f);
      else
        log.Error("Sound list " + listName + ": '" + it.key() + ".volume' is not a number; it keeps 1");
    }
  }
  LoadClips(audio);
}

void SoundBank::Load(const std::string& path, engine::AudioSystem& audio, engine::Log& log) {
  const std::filesystem::path file = audio.GetContentRoot() / path;
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  if (in) text << in.rdbuf();
  // Catches a file that could not be opened. An empty file passes here and is rejected by Parse as
  // invalid JSON.
  if (!in) {
    for (Entry& entry : _entries) entry = Entry{};
    log.Error("Sound list " + file.string() + " could not be read; the game runs silent");
    return;
  }
  Parse(text.str(), file.string(), audio, log);
}

// Runs over every entry, including cues the list never mentioned, since those still have a default
// file.
void SoundBank::LoadClips(engine::AudioSystem& audio) {
  for (Entry& entry : _entries) entry.clip = audio.LoadClip(entry.file);
}
