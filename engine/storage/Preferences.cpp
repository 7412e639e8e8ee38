#include "engine/storage/Preferences.h"

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

Preferences::Preferences(fs::path path, Log* log) : _path(std::move(path)), _log(log) {
  Load();
}

fs::path Preferences::DefaultPath() {
  fs::path base;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = fs::path(home) / ".config";
  } else {
    base = fs::temp_directory_path();
  }
  return base / "penguin-race" / "preferences.json";
}

void Preferences::Load() {
  std::error_code ec;
  if (_path.empty() || !fs::exists(_path, ec)) return;
  if (!fs::is_regular_file(_path, ec)) {
    // Not ours to move (a folder, a device): report it and start from defaults.
    if (_log) _log->Warning("Preferences path " + _path.string() + " is not a file; using defaults");
    return;
  }
  std::ifstream in(_path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
  bool good = in.good() || in.eof();
  if (!good || doc.is_discarded() || !doc.is_object()) {
    // Keep the bad file for inspection and start from defaults.
    fs::path aside = _path;
    aside += ".corrupt";
    in.close();
    fs::rename(_path, aside, ec);
    if (_log)
      _log->Warning("Preferences file " + _path.string() + " could not be read; " +
                    (ec ? "it could not be moved aside (" + ec.message() + ")" : "moved aside to " + aside.string()) +
                    ", using defaults");
    return;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it->is_number_integer()) {
      _values[it.key()] = static_cast<int>(it->get<long long>());
    } else if (it->is_string()) {
      _values[it.key()] = it->get<std::string>();
    }
  }
}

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
  _values[key] = value;
  Save();
}

void Preferences::SetString(const std::string& key, const std::string& value) {
  _values[key] = value;
  Save();
}

bool Preferences::HasKey(const std::string& key) const {
  return _values.count(key) > 0;
}

void Preferences::DeleteKey(const std::string& key) {
  if (_values.erase(key) > 0) Save();
}

void Preferences::DeleteAll() {
  _values.clear();
  Save();
}

bool Preferences::Save() {
  if (_path.empty()) return true;
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, value] : _values) {
    if (const int* i = std::get_if<int>(&value)) {
      doc[key] = *i;
    } else {
      doc[key] = std::get<std::string>(value);
    }
  }
  const std::string text = doc.dump(2) + "\n";
  std::error_code ec;
  if (_path.has_parent_path()) fs::create_directories(_path.parent_path(), ec);
  fs::path temp = _path;
  temp += ".tmp";
  bool ok = false;
  if (FILE* f = std::fopen(temp.c_str(), "wb")) {
    ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fflush(f) == 0 && ok;
    ok = ::fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
  }
  if (ok) {
    if (_beforeReplace) _beforeReplace();
    fs::rename(temp, _path, ec);
    ok = !ec;
  }
  if (!ok) {
    fs::remove(temp, ec);
    if (_log) _log->Error("Preferences could not be written to " + _path.string());
  }
  return ok;
}

}  // namespace engine
