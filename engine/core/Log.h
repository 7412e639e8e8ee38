#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string message;
};

// The engine's log, reached through the scene. Echoes to stderr unless told not
// to; tests switch capture on and read what was written.
class Log {
 public:
  void Info(std::string_view message) { Write(LogLevel::Info, message); }
  void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  void Error(std::string_view message) { Write(LogLevel::Error, message); }
  void Write(LogLevel level, std::string_view message);

  // Keep every entry in memory from now on (tests read them with Captured()).
  void SetCapture(bool capture) { _capture = capture; }
  void SetEcho(bool echo) { _echo = echo; }
  const std::vector<LogEntry>& Captured() const { return _captured; }
  // Captured entries of one level, messages only.
  std::vector<std::string> Messages(LogLevel level) const;
  void ClearCaptured() { _captured.clear(); }
  // Errors written since the log was made, captured or not: a caller compares
  // counts to learn whether a step (loading a file, say) reported any.
  std::size_t ErrorCount() const { return _errorCount; }

 private:
  std::size_t _errorCount = 0;
  bool _capture = false;
  bool _echo = true;
  std::vector<LogEntry> _captured;
};

}  // namespace engine
