#include "engine/platform/web/BrowserStorage.h"

#include <emscripten/emscripten.h>

#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>
#include <vector>

// Storage can be blocked (private windows, disabled site data): reads then find
// nothing and writes are dropped, and the game runs without keeping its progress.
// clang-format off
EM_JS(int, penguin_storage_length, (const char* key), {
  try {
    const text = window.localStorage.getItem(UTF8ToString(key));
    return text === null ? -1 : lengthBytesUTF8(text);
  } catch (e) {
    return -1;
  }
});

EM_JS(void, penguin_storage_copy, (const char* key, char* buffer, int size), {
  try {
    const text = window.localStorage.getItem(UTF8ToString(key)) || "";
    stringToUTF8(text, buffer, size);
  } catch (e) {
    HEAPU8[buffer] = 0;
  }
});

EM_JS(void, penguin_storage_set, (const char* key, const char* text), {
  try {
    window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
  } catch (e) {
    console.warn("Penguin Race: progress cannot be kept (" + e + ")");
  }
});
// clang-format on

namespace engine {

BrowserStorage::BrowserStorage(std::filesystem::path file)
    : _file(std::move(file)), _key("penguin-race:" + _file.generic_string()) {}

void BrowserStorage::Restore() {
  const int length = penguin_storage_length(_key.c_str());
  if (length < 0) return;
  std::vector<char> buffer(static_cast<std::size_t>(length) + 1, '\0');
  penguin_storage_copy(_key.c_str(), buffer.data(), static_cast<int>(buffer.size()));
  _stored.assign(buffer.data());
  _hasStored = true;
  std::error_code ignored;
  std::filesystem::create_directories(_file.parent_path(), ignored);
  std::ofstream out(_file, std::ios::binary | std::ios::trunc);
  out << _stored;
}

void BrowserStorage::Persist() {
  std::ifstream in(_file, std::ios::binary);
  if (!in) return;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Text with a NUL could not round-trip through localStorage's strings; the
  // preferences store never writes one.
  if ((_hasStored && text == _stored) || text.find('\0') != std::string::npos) return;
  penguin_storage_set(_key.c_str(), text.c_str());
  _stored = std::move(text);
  _hasStored = true;
}

}  // namespace engine
