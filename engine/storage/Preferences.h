#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace engine {

class Log;

// The preferences store: integer and string values by key, kept as a JSON file.
// Every write replaces the file atomically (temporary file in the same folder,
// flushed, then renamed), so a crash never leaves a half-written file. Without a
// path the store lives in memory only.
class Preferences {
 public:
  // In-memory store.
  Preferences() = default;
  // Store backed by `path`; reads it now. A corrupt or unreadable file is reported
  // once to `log` with its path, moved aside, and the store starts from defaults.
  Preferences(std::filesystem::path path, Log* log);

  // The user's config folder for this game ($XDG_CONFIG_HOME or ~/.config, then penguin-race).
  static std::filesystem::path DefaultPath();

  int GetInt(const std::string& key, int defaultValue = 0) const;
  void SetInt(const std::string& key, int value);
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Writes the file now; returns false (and logs) when it could not be written.
  bool Save();

  const std::filesystem::path& GetPath() const { return _path; }

  // Runs after a save has written and flushed the temporary file, just before it
  // replaces the old one; tests stop the process there to stand for a crash.
  void SetBeforeReplaceHook(std::function<void()> hook) { _beforeReplace = std::move(hook); }

 private:
  using Value = std::variant<int, std::string>;
  void Load();

  std::filesystem::path _path;
  Log* _log = nullptr;
  std::map<std::string, Value> _values;
  std::function<void()> _beforeReplace;
};

}  // namespace engine
