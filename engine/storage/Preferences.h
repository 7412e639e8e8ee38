#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace engine {

class Log;

// The preferences store: integer and string values by key, kept as a JSON file.
// Every write replaces the file atomically: a temporary file of its own in the
// same folder, flushed, renamed over the old one, and the folder flushed, all
// under an advisory lock (PATH.lock) so that two processes writing one file take
// turns. A crash or kill never leaves a half-written file. A write happens only
// when the values differ from what the file was last known to hold, so setting a
// value the store already has, or saving right after a set, costs nothing. Entries
// the store does not read (other JSON types, integers outside the int range) are
// kept as they are. Without a path the store lives in memory only.
class Preferences {
 public:
  // In-memory store.
  Preferences() = default;
  // Store backed by `path`; reads it now. A file that is not valid JSON is reported
  // once to `log`, moved aside under a name that never overwrites an earlier backup
  // (PATH.corrupt, PATH.corrupt-2, ...), and the store starts from defaults. A file
  // that cannot be read, or a path that is not a file, is reported and left alone:
  // the store then keeps its values in memory only and never saves over it.
  Preferences(std::filesystem::path path, Log* log);

  // The user's config folder for this game ($XDG_CONFIG_HOME or ~/.config, then penguin-race).
  static std::filesystem::path DefaultPath();

  int GetInt(const std::string& key, int defaultValue = 0) const;
  // Keys and string values must be valid UTF-8 (the file is JSON); others are
  // refused with a warning and change nothing.
  void SetInt(const std::string& key, int value);
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Writes the file now (unless it already holds these values); returns false (and
  // logs) when it could not be written or must not be (see the constructor). Never
  // throws.
  bool Save();

  const std::filesystem::path& GetPath() const { return _path; }

  // Runs after a save has written and flushed the temporary file, just before it
  // replaces the old one; tests stop the process there to stand for a crash.
  void SetBeforeReplaceHook(std::function<void()> hook) { _beforeReplace = std::move(hook); }

 private:
  using Value = std::variant<int, std::string>;
  void Load();
  // Puts the value under key (noting a change when it is one) and saves.
  void Store(const std::string& key, Value value);
  // Reads the entries of the file's text; false when it is not a JSON object.
  bool ReadEntries(const std::string& text);
  void Warn(const std::string& message) const;
  // False (with a warning) for a key or value the file cannot hold.
  bool Accepts(const std::string& key, const std::string* value) const;

  std::filesystem::path _path;
  Log* _log = nullptr;
  std::map<std::string, Value> _values;
  // Entries kept as they are, as JSON text.
  std::map<std::string, std::string> _others;
  // Set when the file at the path must not be replaced (it could not be read).
  bool _saveRefused = false;
  // Set when the values differ from what the file was last known to hold.
  bool _unsaved = false;
  // Whether temporary files left by a killed writer have been looked for (once per store).
  bool _staleChecked = false;
  std::function<void()> _beforeReplace;
};

}  // namespace engine
