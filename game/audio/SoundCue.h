#pragma once

#include <string_view>

// Every sound the game plays, by what it is for. The files and volumes behind them
// are authored in content/sounds/sounds.json.
enum class SoundCue {
  PushStep,
  Hop,
  Land,
  SlideSnow,
  SlideIce,
  CrashSnow,
  HitObstacle,
  Bump,
  Stun,
  Start,
  Finish,
  Win,
  Fail,
  Click,
  MusicMenu,
  MusicRace,
};

// Number of cues.
inline constexpr int SoundCueCount = static_cast<int>(SoundCue::MusicRace) + 1;

// The cue's name in content files ("PushStep", ...).
std::string_view SoundCueName(SoundCue cue);
