// Any bytes as a sequence of calls on a file-backed preferences store, checked after
// every call against a plain map of what the store should hold: Set*, DeleteKey,
// DeleteAll and reopening the file. Keys and strings come partly from a few fixed
// names and partly from the input, so they are often not valid UTF-8; such calls
// must change nothing.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>
#include <variant>

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "support/FuzzCheck.h"
#include "support/FuzzTempFolder.h"

namespace {

using Model = std::map<std::string, std::variant<int, std::string>>;

// Reads the input front to back; past its end every read gives zeros.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : _data(data), _size(size) {}
  bool Done() const { return _at >= _size; }
  std::uint8_t Byte() { return _at < _size ? _data[_at++] : 0; }
  int Int() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = v << 8 | Byte();
    return static_cast<int>(v);
  }
  std::string Text() {
    const std::size_t length = Byte() % 12;
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text += static_cast<char>(Byte());
    return text;
  }

 private:
  const std::uint8_t* _data;
  std::size_t _size;
  std::size_t _at = 0;
};

// The JSON library's own check, as an independent judge of what the file can hold.
bool IsUtf8(const std::string& text) {
  try {
    static_cast<void>(nlohmann::json(text).dump());
    return true;
  } catch (const nlohmann::json::exception&) {
    return false;
  }
}

std::string Key(Bytes& in) {
  static const char* const names[] = {"CurrentLevel", "IsVibrationOn", "FirstRunDate", "", "Name"};
  const std::uint8_t pick = in.Byte();
  return pick < 200 ? names[pick % 5] : in.Text();
}

void Compare(const engine::Preferences& store, const Model& model, const std::string& key) {
  const auto it = model.find(key);
  FuzzCheck(store.HasKey(key) == (it != model.end()), "HasKey matches");
  if (it == model.end()) return;
  if (const int* i = std::get_if<int>(&it->second)) {
    FuzzCheck(store.GetInt(key, *i ^ 1) == *i, "GetInt matches");
    FuzzCheck(store.GetString(key, "default") == "default", "an int reads as no string");
  } else {
    const std::string& text = std::get<std::string>(it->second);
    FuzzCheck(store.GetString(key, text + "x") == text, "GetString matches");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path folder = FuzzTempFolder::Get().Path();
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) std::filesystem::remove(entry, ec);
  const std::filesystem::path path = folder / "preferences.json";
  engine::Log log;
  log.SetEcho(false);
  auto store = std::make_unique<engine::Preferences>(path, &log);
  Model model;
  Bytes in(data, size);
  for (int call = 0; call < 64 && !in.Done(); ++call) {
    const std::uint8_t op = in.Byte() % 6;
    const std::string key = Key(in);
    if (op == 0) {
      const int value = in.Int();
      store->SetInt(key, value);
      if (IsUtf8(key)) model[key] = value;
    } else if (op == 1) {
      const std::string value = in.Text();
      store->SetString(key, value);
      if (IsUtf8(key) && IsUtf8(value)) model[key] = value;
    } else if (op == 2) {
      store->DeleteKey(key);
      model.erase(key);
    } else if (op == 3) {
      store->DeleteAll();
      model.clear();
    } else if (op == 4) {
      store.reset();
      store = std::make_unique<engine::Preferences>(path, &log);
    } else {
      FuzzCheck(store->Save(), "Save succeeds");
    }
    Compare(*store, model, key);
    for (const auto& entry : model) Compare(*store, model, entry.first);
  }
  FuzzCheck(log.ErrorCount() == 0, "no write fails");
  return 0;
}
