/*
 * Turns the parts of a recorded race into lines of replay text and reads such text back with
 * strict checks. The line builders only return strings; writing them out is left to the caller.
 * Load checks the file's size, reads it whole and passes the text to Parse, which takes the header
 * by line number and the later lines by their first word until the end line. Parse fills its
 * output as it goes, so after a failure the output may hold part of a race, and it is to be used
 * only when the result is true.
 */
#include "game/scene/RaceRecording.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

namespace {

// Copying the bytes reads the float's bit pattern without the aliasing trouble a pointer cast
// would bring.
std::uint32_t Bits(float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Zero padding keeps the text at the eight digits ReadFloat insists on: 1.0f gives "3f800000" and
// 0.0f gives "00000000".
std::string Hex(float value) {
  char text[16];
  std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(Bits(value)));
  return text;
}

// Accepts a whole decimal token within low and high, both included. The output is written only on
// success, so a refused token leaves the caller's value alone.
bool ReadInteger(const std::string& token, long long low, long long high, long long& out) {
  // Twenty characters are enough for the longest 64-bit value, 19 digits and a sign. An empty
  // token has to go here, since the end check below would let it pass as 0.
  if (token.empty() || token.size() > 20) return false;
  // strtoll sets errno on overflow but does not clear it, so an older error would otherwise fail a
  // good number.
  errno = 0;
  char* end = nullptr;
  const long long value = std::strtoll(token.c_str(), &end, 10);
  // Parsing stops at the first character that is no digit, so "12x" leaves end on the x and is
  // refused.
  if (errno != 0 || *end != '\0' || value < low || value > high) return false;
  out = value;
  return true;
}

// Reverses Hex. The digits are checked first because strtoul itself would also take signs, blanks
// and a 0x prefix.
bool ReadFloat(const std::string& token, float& out) {
  if (token.size() != 8 || token.find_first_not_of("0123456789abcdef") != std::string::npos) return false;
  const auto bits = static_cast<std::uint32_t>(std::strtoul(token.c_str(), nullptr, 16));
  std::memcpy(&out, &bits, sizeof out);
  return out == out;  // no NaN
}

// Takes exactly the 16 lowercase digits HashLine writes, so a shortened hash is refused rather
// than read as a smaller number.
bool ReadHash(const std::string& token, std::uint64_t& out) {
  if (token.size() != 16 || token.find_first_not_of("0123456789abcdef") != std::string::npos) return false;
  out = static_cast<std::uint64_t>(std::strtoull(token.c_str(), nullptr, 16));
  return true;
}

// Splits at whitespace, so a carriage return before the line break does no harm. The longest valid
// line has six tokens; stopping at eight bounds the work on a long line and still leaves a surplus
// token for the callers' size checks to catch.
std::vector<std::string> Tokens(const std::string& line) {
  std::vector<std::string> tokens;
  std::istringstream stream(line);
  std::string token;
  while (stream >> token && tokens.size() < 8) tokens.push_back(token);
  return tokens;
}

}  // namespace

// The order of these lines is fixed, as Parse knows them by line number. A level count or screen
// side of 0 would be written but refused on reading.
std::string RaceRecording::HeaderText(const Header& header) {
  return std::string(Magic) + " " + std::to_string(Version) + "\nseed " + std::to_string(header.seed) + "\nlevel " +
         std::to_string(header.levelIndex) + " " + (header.fixedLevel ? "1" : "0") + " " +
         std::to_string(header.levelCount) + "\nplayer " + (header.automaticPlayer ? "1" : "0") + "\nscreen " +
         std::to_string(header.screenWidth) + " " + std::to_string(header.screenHeight) + "\n";
}

std::string RaceRecording::ScreenLine(const ScreenChange& change) {
  return "s " + std::to_string(change.frame) + " " + std::to_string(change.width) + " " +
         std::to_string(change.height) + "\n";
}

// Half a second per frame, pointer held at (1, 0), for 60 frames becomes "f 60 3f000000 2 3f800000
// 00000000".
std::string RaceRecording::RunLine(const Run& run) {
  return "f " + std::to_string(run.frames) + " " + Hex(run.delta) + " " + std::to_string(run.pointer) + " " +
         Hex(run.x) + " " + Hex(run.y) + "\n";
}

std::string RaceRecording::IceLine(const IceAnswer& answer) {
  return "i " + std::to_string(answer.frame) + " " + std::to_string(answer.penguin) + " " + (answer.onIce ? "1" : "0") +
         "\n";
}

std::string RaceRecording::HashLine(const StateHashAt& hash) {
  char text[64];
  // The cast matches the %llx format on platforms where the 64-bit type is a plain unsigned long.
  std::snprintf(text, sizeof text, "h %d %d %016llx\n", hash.second, hash.frame,
                static_cast<unsigned long long>(hash.hash));
  return text;
}

// The count must equal the sum of the run lengths written before it, or Parse refuses the file.
std::string RaceRecording::EndLine(int frames) {
  return "end " + std::to_string(frames) + "\n";
}

// A failure before Parse leaves the output untouched; one inside Parse leaves it reset and perhaps
// partly filled.
bool RaceRecording::Load(const std::filesystem::path& path, RaceRecording& out, std::string& error) {
  std::error_code code;
  // With an error code the call reports a missing file through it instead of throwing.
  const std::uintmax_t size = std::filesystem::file_size(path, code);
  if (code) {
    error = "cannot read replay " + path.string();
    return false;
  }
  // Tested before reading, so an oversized file is never pulled into memory.
  if (size > MaxFileBytes) {
    error = path.string() + " is too large for a replay";
    return false;
  }
  std::ifstream file(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (!file.good() && !file.eof()) {
    error = "cannot read replay " + path.string();
    return false;
  }
  if (Parse(text, out, error)) return true;
  error = path.string() + ": " + error;
  return false;
}

// Header lines go by number, later ones by first word, and totals are checked last. Runs of 60 and
// 30 frames need "end 90" and give 90 frames.
bool RaceRecording::Parse(const std::string& text, RaceRecording& out, std::string& error) {
  out = RaceRecording();
  const std::string magic = std::string(Magic) + " ";
  // Comes before the line loop so that a foreign or empty file is called no replay rather than a
  // truncated one.
  if (text.compare(0, magic.size(), magic) != 0) {
    error = "not a replay file";
    return false;
  }
  std::size_t begin = 0;
  int lineNumber = 0;
  long long frameTotal = 0;
  bool ended = false;
  while (begin < text.size()) {
    const std::size_t end = text.find('\n', begin);
    // Complete lines end in a line break, so a last line without one was cut while being written.
    // The counter has not yet reached this line, hence the plus one.
    if (end == std::string::npos) {
      error = "truncated replay (line " + std::to_string(lineNumber + 1) + " is cut off)";
      return false;
    }
    const std::vector<std::string> t = Tokens(text.substr(begin, end - begin));
    begin = end + 1;
    ++lineNumber;
    long long a = 0, b = 0, c = 0;
    const std::string bad = "bad replay line " + std::to_string(lineNumber);
    if (ended) {
      error = bad + " after the end";
      return false;
    }
    if (lineNumber == 1) {
      // The limit lies far above the current version so that a newer file gets the version message
      // below.
      if (t.size() != 2 || !ReadInteger(t[1], 0, 1000000, a)) {
        error = "not a replay file";
        return false;
      }
      if (a < OldestVersion || a > Version) {
        error = "replay format version " + t[1] + " is not supported (this build reads versions " +
                std::to_string(OldestVersion) + " to " + std::to_string(Version) + ")";
        return false;
      }
      out.version = static_cast<int>(a);
    } else if (lineNumber == 2) {
      if (t.size() != 2 || t[0] != "seed" || !ReadInteger(t[1], -1, 0xffffffffLL, out.header.seed)) {
        error = bad + " (expected the seed)";
        return false;
      }
    } else if (lineNumber == 3) {
      // The count is read first because it bounds the index: with 5 levels the index may be 0 to
      // 4.
      if (t.size() != 4 || t[0] != "level" || !ReadInteger(t[3], 1, 10000, c) || !ReadInteger(t[1], 0, c - 1, a) ||
          !ReadInteger(t[2], 0, 1, b)) {
        error = bad + " (expected the level index, fixed flag and level count)";
        return false;
      }
      out.header.levelIndex = static_cast<int>(a);
      out.header.fixedLevel = b == 1;
      out.header.levelCount = static_cast<int>(c);
    } else if (lineNumber == 4) {
      if (t.size() != 2 || t[0] != "player" || !ReadInteger(t[1], 0, 1, a)) {
        error = bad + " (expected the player kind)";
        return false;
      }
      out.header.automaticPlayer = a == 1;
    } else if (lineNumber == 5 && out.version >= 2) {
      if (t.size() != 3 || t[0] != "screen" || !ReadInteger(t[1], 1, MaxScreenSide, a) ||
          !ReadInteger(t[2], 1, MaxScreenSide, b)) {
        error = bad + " (expected the screen size)";
        return false;
      }
      out.header.screenWidth = static_cast<int>(a);
      out.header.screenHeight = static_cast<int>(b);
    } else if (!t.empty() && t[0] == "s" && out.version >= 2) {
      // Frames may repeat but not go back: after a change on frame 30, 30 passes and 29 fails. The
      // replayer's single forward index and the last-entry check below rely on this order.
      const long long lastFrame = out.screens.empty() ? 1 : out.screens.back().frame;
      if (t.size() != 4 || !ReadInteger(t[1], lastFrame, MaxFrames, a) || !ReadInteger(t[2], 1, MaxScreenSide, b) ||
          !ReadInteger(t[3], 1, MaxScreenSide, c) || out.screens.size() >= static_cast<std::size_t>(MaxFrames)) {
        error = bad + " (a screen size)";
        return false;
      }
      out.screens.push_back({static_cast<int>(a), static_cast<int>(b), static_cast<int>(c)});
    } else if (!t.empty() && t[0] == "f") {
      Run run;
      // Pointer values 0 to 7 cover the combinations of the flags 1, 2 and 4. The total is tested
      // before it grows, so it stays within MaxFrames and fits an int.
      if (t.size() != 6 || !ReadInteger(t[1], 1, MaxRunFrames, a) || !ReadFloat(t[2], run.delta) ||
          !ReadInteger(t[3], 0, 7, b) || !ReadFloat(t[4], run.x) || !ReadFloat(t[5], run.y) || run.delta < 0.0f ||
          run.delta > 1.0f || frameTotal + a > MaxFrames) {
        error = bad + " (a frame run)";
        return false;
      }
      run.frames = static_cast<int>(a);
      run.pointer = static_cast<int>(b);
      frameTotal += a;
      out.runs.push_back(run);
    } else if (!t.empty() && t[0] == "i") {
      // The frame is checked here against the general cap only, since the run that holds it may
      // come later in the text.
      if (t.size() != 4 || !ReadInteger(t[1], 1, MaxFrames, a) || !ReadInteger(t[2], 0, MaxPenguins - 1, b) ||
          !ReadInteger(t[3], 0, 1, c) || out.ice.size() >= static_cast<std::size_t>(MaxFrames)) {
        error = bad + " (an ice answer)";
        return false;
      }
      out.ice.push_back({static_cast<int>(a), static_cast<int>(b), c == 1});
    } else if (!t.empty() && t[0] == "h" && out.version >= 2) {
      // The next second is the number of hashes so far plus one, passed as both bounds below.
      // Second n therefore sits at index n - 1, which the replayer counts on.
      const long long second = static_cast<long long>(out.hashes.size()) + 1;
      std::uint64_t hash = 0;
      if (t.size() != 4 || second > MaxFrames || !ReadInteger(t[1], second, second, a) ||
          !ReadInteger(t[2], 1, MaxFrames, b) || !ReadHash(t[3], hash) ||
          (!out.hashes.empty() && b < out.hashes.back().frame)) {
        error = bad + " (a state hash; expected second " + std::to_string(second) + ")";
        return false;
      }
      out.hashes.push_back({static_cast<int>(a), static_cast<int>(b), hash});
    } else if (!t.empty() && t[0] == "end") {
      if (t.size() != 2 || !ReadInteger(t[1], 0, MaxFrames, a) || a != frameTotal) {
        error = bad + " (the end's frame count does not match the frames)";
        return false;
      }
      ended = true;
    } else {
      error = bad;
      return false;
    }
  }
  // Version 1 has four header lines, version 2 has five with the screen.
  if (lineNumber < (out.version >= 2 ? 5 : 4)) {
    error = "truncated replay (the header is incomplete)";
    return false;
  }
  if (!ended) {
    error = "truncated replay (no end line: the race was cut off after " + std::to_string(frameTotal) + " frames)";
    return false;
  }
  // "end 0" agrees with a file without runs, so the empty race has to be refused separately.
  if (frameTotal == 0) {
    error = "the replay holds no frames";
    return false;
  }
  // Ice answers are not held to frame order, so each is compared; for screens and hashes the last
  // entry is the highest.
  for (const IceAnswer& answer : out.ice)
    if (answer.frame > frameTotal) {
      error = "bad replay: an ice answer after the last frame";
      return false;
    }
  if (!out.screens.empty() && out.screens.back().frame > frameTotal) {
    error = "bad replay: a screen size after the last frame";
    return false;
  }
  if (!out.hashes.empty() && out.hashes.back().frame > frameTotal) {
    error = "bad replay: a state hash after the last frame";
    return false;
  }
  out.frames = static_cast<int>(frameTotal);
  return true;
}
