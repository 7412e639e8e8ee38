/*
 * Sends a message to stderr, to memory, both or neither, as two switches say, and counts errors
 * regardless.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

void Log::Write(LogLevel level, std::string_view message) {
  if (level == LogLevel::Error) ++_errorCount;
  if (_echo) {
    const char* prefix = level == LogLevel::Info ? "" : level == LogLevel::Warning ? "warning: " : "error: ";
    // The precision bounds the print, as a string_view need not end in a zero.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
  }
  if (_capture) _captured.push_back({level, std::string(message)});
}

std::vector<std::string> Log::Messages(LogLevel level) const {
  std::vector<std::string> out;
  for (const auto& entry : _captured)
    if (entry.level == level) out.push_back(entry.message);
  return out;
}

}  // namespace engine
