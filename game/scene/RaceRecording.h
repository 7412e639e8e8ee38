#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Everything that enters a race from outside, as a replay file holds it. The file
// is text, one record a line, written as the race goes:
//
//   penguin-race-replay 2                 magic and format version
//   seed S                                 the scene's random seed (-1: the engine's default)
//   level I F C                            start level index, 1 when it was fixed (--level), level count
//   player A                               1 when the automatic player raced (it draws from the
//                                          shared random generator, so a replay builds it too;
//                                          its pointer is replaced by the recorded one)
//   screen W H                             the screen's size in pixels at the start (pointer
//                                          positions are pixels, so they mean what they meant)
//   f N D P X Y                            N frames (1..60) alike: delta time D, pointer flags P
//                                          (1 went down, 2 held, 4 went up), position X Y
//   i FRAME PENGUIN A                      an ice read-back completed on FRAME for penguin
//                                          PENGUIN (0 the player, then the bots), answer A (1 ice)
//   s FRAME W H                            the screen's size changed to W x H on FRAME
//   h SECOND FRAME HASH                    the race's state hash (16 hex digits) at each simulated
//                                          second, taken on FRAME (see RaceStateHasher)
//   end FRAMES                             written when the race closes; FRAMES is the frame total
//
// D, X and Y are the float's bits as 8 hex digits, so a replay gets exactly what the
// race got. Runs stop at 60 frames so a crash loses at most one second of input.
// Version 1 files are the same without screen and hash lines; they still play (on the
// replaying scene's screen, with no hashes to check).
class RaceRecording {
 public:
  static constexpr const char* Magic = "penguin-race-replay";
  static constexpr int Version = 2;
  // The oldest version this build still reads.
  static constexpr int OldestVersion = 1;
  static constexpr int MaxRunFrames = 60;
  // Caps for outside files: four hours of frames, a few penguins, a few megabytes.
  static constexpr long long MaxFrames = 60LL * 60 * 60 * 4;
  static constexpr int MaxPenguins = 16;
  static constexpr int MaxScreenSide = 16384;
  static constexpr std::uintmax_t MaxFileBytes = 64u << 20;

  struct Header {
    long long seed = -1;
    int levelIndex = 0;
    bool fixedLevel = false;
    int levelCount = 0;
    bool automaticPlayer = false;
    // Pixels; 0 when the file does not say (version 1).
    int screenWidth = 0;
    int screenHeight = 0;
  };
  struct Run {
    int frames = 1;
    float delta = 0.0f;
    int pointer = 0;
    float x = 0.0f;
    float y = 0.0f;
  };
  struct IceAnswer {
    int frame = 0;
    int penguin = 0;
    bool onIce = false;
  };

  struct ScreenChange {
    int frame = 0;
    int width = 0;
    int height = 0;
  };
  struct StateHashAt {
    int second = 0;
    int frame = 0;
    std::uint64_t hash = 0;
  };

  // The file's format version (Version for what this build writes).
  int version = Version;
  Header header;
  std::vector<Run> runs;
  std::vector<IceAnswer> ice;
  // In frame order.
  std::vector<ScreenChange> screens;
  // In the order of their seconds, which rise one by one from 1.
  std::vector<StateHashAt> hashes;
  int frames = 0;

  // The file's lines.
  static std::string HeaderText(const Header& header);
  static std::string RunLine(const Run& run);
  static std::string IceLine(const IceAnswer& answer);
  static std::string HashLine(const StateHashAt& hash);
  static std::string ScreenLine(const ScreenChange& change);
  static std::string EndLine(int frames);

  // Reads a replay file; false with one line saying what is wrong.
  static bool Load(const std::filesystem::path& path, RaceRecording& out, std::string& error);
  static bool Parse(const std::string& text, RaceRecording& out, std::string& error);
};
