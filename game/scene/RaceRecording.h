#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Everything that enters a race from outside, as a replay file holds it. The file
// is text, one record a line, written as the race goes:
//
//   penguin-race-replay 1                 magic and format version
//   seed S                                 the scene's random seed (-1: the engine's default)
//   level I F C                            start level index, 1 when it was fixed (--level), level count
//   player A                               1 when the automatic player raced (it draws from the
//                                          shared random generator, so a replay builds it too;
//                                          its pointer is replaced by the recorded one)
//   f N D P X Y                            N frames (1..60) alike: delta time D, pointer flags P
//                                          (1 went down, 2 held, 4 went up), position X Y
//   i FRAME PENGUIN A                      an ice read-back completed on FRAME for penguin
//                                          PENGUIN (0 the player, then the bots), answer A (1 ice)
//   end FRAMES                             written when the race closes; FRAMES is the frame total
//
// D, X and Y are the float's bits as 8 hex digits, so a replay gets exactly what the
// race got. Runs stop at 60 frames so a crash loses at most one second of input.
class RaceRecording {
 public:
  static constexpr const char* Magic = "penguin-race-replay";
  static constexpr int Version = 1;
  static constexpr int MaxRunFrames = 60;
  // Caps for outside files: four hours of frames, a few penguins, a few megabytes.
  static constexpr long long MaxFrames = 60LL * 60 * 60 * 4;
  static constexpr int MaxPenguins = 16;
  static constexpr std::uintmax_t MaxFileBytes = 64u << 20;

  struct Header {
    long long seed = -1;
    int levelIndex = 0;
    bool fixedLevel = false;
    int levelCount = 0;
    bool automaticPlayer = false;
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

  Header header;
  std::vector<Run> runs;
  std::vector<IceAnswer> ice;
  int frames = 0;

  // The file's lines.
  static std::string HeaderText(const Header& header);
  static std::string RunLine(const Run& run);
  static std::string IceLine(const IceAnswer& answer);
  static std::string EndLine(int frames);

  // Reads a replay file; false with one line saying what is wrong.
  static bool Load(const std::filesystem::path& path, RaceRecording& out, std::string& error);
  static bool Parse(const std::string& text, RaceRecording& out, std::string& error);
};
