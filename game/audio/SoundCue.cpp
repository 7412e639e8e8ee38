/*
 * Gives each cue the exact spelling that SoundBank matches against the list's keys and turns into
 * a default file name, so changing a string here changes both.
 */
#include "game/audio/SoundCue.h"

std::string_view SoundCueName(SoundCue cue) {
  switch (cue) {
    case SoundCue::PushStep:
      return "PushStep";
    case SoundCue::Hop:
      return "Hop";
    case SoundCue::Land:
      return "Land";
    case SoundCue::SlideSnow:
      return "SlideSnow";
    case SoundCue::SlideIce:
      return "SlideIce";
    case SoundCue::CrashSnow:
      return "CrashSnow";
    case SoundCue::HitObstacle:
      return "HitObstacle";
    case SoundCue::Bump:
      return "Bump";
    case SoundCue::Stun:
      return "Stun";
    case SoundCue::Start:
      return "Start";
    case SoundCue::Finish:
      return "Finish";
    case SoundCue::Win:
      return "Win";
    case SoundCue::Fail:
      return "Fail";
    case SoundCue::Click:
      return "Click";
    case SoundCue::MusicMenu:
      return "MusicMenu";
    case SoundCue::MusicRace:
      return "MusicRace";
  }
  // Reached only by a value outside the enumerators, such as an out-of-range integer cast to
  // SoundCue.
  return "";
}
