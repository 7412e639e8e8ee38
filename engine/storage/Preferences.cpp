/*
 * Entries live in two maps: _values holds what the getters can return, _others holds the raw JSON
 * text of the rest, and a key is in at most one of them. The constructor fills both through Load;
 * later changes edit the maps, set _unsaved and end in Save, which writes both maps as one object.
 * Load may set _saveRefused, after which values still change in memory but Save returns false. A
 * failed write leaves _unsaved set, so a later Save tries again.
 */
#include "engine/storage/Preferences.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/detail/FileLock.h"
#include "engine/storage/detail/PreferencesFile.h"

namespace engine {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using detail::PreferencesFile;

namespace {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(const std::string& text) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n;) {
    const unsigned char c = s[i];
    std::size_t length = 0;
    // The smallest code point that needs this many bytes. The bytes c0 80 decode to 0, below 0x80,
    // so that overlong form is refused at the end.
    unsigned min = 0;
    unsigned code = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xe0) == 0xc0) {
      length = 2, min = 0x80, code = c & 0x1f;
    } else if ((c & 0xf0) == 0xe0) {
      length = 3, min = 0x800, code = c & 0x0f;
    } else if ((c & 0xf8) == 0xf0) {
      length = 4, min = 0x10000, code = c & 0x07;
    } else {
      return false;
    }
    // Checked before the continuation bytes are read, so a sequence cut off by the end of the text
    // fails here.
    if (i + length > n) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if ((s[i + k] & 0xc0) != 0x80) return false;
      // Each continuation byte adds six bits: c3 a9 starts as 0x03 and becomes 0x03 << 6 | 0x29 =
      // 0xe9.
      code = code << 6 | (s[i + k] & 0x3f);
    }
    if (code < min || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return false;
    i += length;
  }
  return true;
}

// The text with bytes outside printable ASCII written as \xNN, for messages.
std::string Printable(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
    } else {
      // Room for the four characters of an escape such as \x0a and the terminating null.
      char escaped[5];
      std::snprintf(escaped, sizeof(escaped), "\\x%02x", c);
      out += escaped;
    }
  }
  return out;
}

}  // namespace

Preferences::Preferences(fs::path path, Log* log) : _path(std::move(path)), _log(log) {
  Load();
}

fs::path Preferences::DefaultPath() {
  fs::path base;
  // A variable that is set but empty counts as unset, here and for HOME; otherwise the path would
  // become relative to the working directory.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = fs::path(home) / ".config";
  } else {
    base = fs::temp_directory_path();
  }
  return base / "penguin-race" / "preferences.json";
}

void Preferences::Warn(const std::string& message) const {
  if (_log) _log->Warning(message);
}

void Preferences::Load() {
  std::error_code ec;
  // Only a definite "does not exist" ends here. When the check itself fails, ec is set and control
  // goes on to Read, which reports the reason.
  if (_path.empty() || (!fs::exists(_path, ec) && !ec)) return;
  if (!ec && !fs::is_regular_file(_path, ec)) {
    // Not ours to move or replace (a folder, a device).
    Warn("Preferences path " + _path.string() + " is not a file; it is left alone and nothing is saved this run");
    _saveRefused = true;
    return;
  }
  // Held while reading and while moving a bad file aside, so a file another
  // process has just written is never the one moved.
  const detail::FileLock lock(PreferencesFile::LockPath(_path));
  std::string text;
  std::string problem;
  const PreferencesFile::ReadResult read = PreferencesFile::Read(_path, text, problem);
  // The file can vanish between the check above and this read; that is an ordinary start from
  // defaults.
  if (read == PreferencesFile::ReadResult::Missing) return;
  if (read == PreferencesFile::ReadResult::Unreadable) {
    Warn("Preferences file " + _path.string() + " could not be read (" + problem +
         "); it is left as it is and nothing is saved over it this run");
    _saveRefused = true;
    return;
  }
  if (ReadEntries(text)) return;
  _values.clear();
  _others.clear();
  // Kept for inspection; the store starts from defaults.
  const fs::path aside = PreferencesFile::MoveAside(_path, problem);
  if (aside.empty()) {
    Warn("Preferences file " + _path.string() + " is not valid JSON and could not be moved aside (" + problem +
         "); it is left as it is and nothing is saved over it this run");
    // Without this the next Save would replace the file that could not be backed up.
    _saveRefused = true;
    return;
  }
  Warn("Preferences file " + _path.string() + " is not valid JSON; moved aside to " + aside.string() +
       ", using defaults");
}

bool Preferences::ReadEntries(const std::string& text) {
  // The false argument turns exceptions off: malformed text gives a discarded value, tested on the
  // next line.
  const Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return false;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it->is_string()) {
      _values[it.key()] = it->get<std::string>();
      continue;
    }
    if (it->is_number_integer()) {
      // The parser stores non-negative integers as unsigned and negative ones as signed, so each
      // is compared in its own type. 3000000000 exceeds 2147483647, so it gets the warning and
      // drops through to _others.
      const bool fits = it->is_number_unsigned()
                            ? it->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                            : it->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                  it->get<std::int64_t>() <= std::numeric_limits<int>::max();
      if (fits) {
        _values[it.key()] = static_cast<int>(it->get<std::int64_t>());
        continue;
      }
      Warn("Preferences file " + _path.string() + ": \"" + it.key() + "\" = " + it->dump() +
           " is outside the integer range; it reads as the default and is kept as it is");
    }
    // Also takes booleans, null, fractions, arrays and objects, without a warning. Save parses
    // this text back, so they return to the file with their JSON type.
    _others[it.key()] = it->dump();
  }
  return true;
}

// SetInt passes a null value, since only its key is text.
bool Preferences::Accepts(const std::string& key, const std::string* value) const {
  if (!IsValidUtf8(key)) {
    Warn("Preferences key \"" + Printable(key) + "\" is not valid UTF-8; not stored");
    return false;
  }
  // The key has passed its own check by now, so the message can show it unescaped; the value
  // cannot be shown that way.
  if (value && !IsValidUtf8(*value)) {
    Warn("Preferences value of \"" + key + "\" is not valid UTF-8 (\"" + Printable(*value) + "\"); not stored");
    return false;
  }
  return true;
}

// There is no conversion between types: a stored string "5" gives the default here, just as a
// stored integer does in GetString.
int Preferences::GetInt(const std::string& key, int defaultValue) const {
  auto it = _values.find(key);
  if (it == _values.end()) return defaultValue;
  if (const int* v = std::get_if<int>(&it->second)) return *v;
  return defaultValue;
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = _values.find(key);
  if (it == _values.end()) return defaultValue;
  if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
  return defaultValue;
}

void Preferences::SetInt(const std::string& key, int value) {
  if (!Accepts(key, nullptr)) return;
  Store(key, value);
}

void Preferences::SetString(const std::string& key, const std::string& value) {
  if (!Accepts(key, &value)) return;
  Store(key, value);
}

void Preferences::Store(const std::string& key, Value value) {
  const auto it = _values.find(key);
  // The erase stands first so that it runs whatever the other tests say; the key then leaves
  // _others before it enters _values. Values of different types compare unequal, so replacing 1
  // with "1" counts as a change.
  if (_others.erase(key) > 0 || it == _values.end() || it->second != value) {
    _values[key] = std::move(value);
    _unsaved = true;
  }
  // Called even when nothing changed, so that a write that failed earlier is tried again.
  Save();
}

// True for kept entries as well, so a key can exist while both getters return their defaults.
bool Preferences::HasKey(const std::string& key) const {
  return _values.count(key) > 0 || _others.count(key) > 0;
}

void Preferences::DeleteKey(const std::string& key) {
  // Adding the two counts makes both erases run; a logical or would skip the second after a hit in
  // the first.
  const bool had = _values.erase(key) + _others.erase(key) > 0;
  if (!had) return;
  _unsaved = true;
  Save();
}

void Preferences::DeleteAll() {
  if (!_values.empty() || !_others.empty()) _unsaved = true;
  _values.clear();
  _others.clear();
  Save();
}

// The order of the checks decides the result: a store without a path reports success, and a
// refused store reports failure even when nothing has changed.
bool Preferences::Save() {
  if (_path.empty()) return true;
  if (_saveRefused) return false;
  if (!_unsaved) return true;
  std::string text;
  try {
    Json doc = Json::object();
    for (const auto& [key, value] : _values) {
      if (const int* i = std::get_if<int>(&value)) {
        doc[key] = *i;
      } else {
        doc[key] = std::get<std::string>(value);
      }
    }
    for (const auto& [key, raw] : _others) doc[key] = Json::parse(raw);
    // Every key and string was checked on the way in; replacing stays as a last guard.
    text = doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
  } catch (const std::exception& e) {
    if (_log) _log->Error("Preferences could not be written to " + _path.string() + " (" + e.what() + ")");
    return false;
  }
  std::error_code ec;
  // An error here is not examined, because the write below then fails and gives the reason. The
  // folder has to exist before the lock is taken, as the lock file sits in it too.
  if (_path.has_parent_path()) fs::create_directories(_path.parent_path(), ec);
  const detail::FileLock lock(PreferencesFile::LockPath(_path));
  std::string problem;
  // A writer killed mid-write leaves its temporary file behind; each store clears
  // such leftovers at its first write (at every write it would list the whole
  // folder each time, and its own temporaries never stay).
  const bool lookForStale = lock.IsHeld() && !_staleChecked;
  if (lookForStale) _staleChecked = true;
  if (!PreferencesFile::Replace(_path, text, lookForStale, _beforeReplace, problem)) {
    if (_log) _log->Error("Preferences could not be written to " + _path.string() + " (" + problem + ")");
    return false;
  }
  // Reached only after the replacement succeeded; the failure returns above leave the flag set.
  _unsaved = false;
  return true;
}

}  // namespace engine
