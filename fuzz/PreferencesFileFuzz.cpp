// Any bytes as a preferences file: loading never throws; the game can then write
// and read back its own value; and when the bytes were a JSON object, every other
// entry survives that write exactly as it was.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "support/FuzzCheck.h"
#include "support/FuzzTempFolder.h"

namespace {

// With exceptions off, text that is not JSON, even an empty file's, gives a discarded value, whose
// is_object() is false.
nlohmann::json ParseFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return nlohmann::json::parse(text.str(), nullptr, false);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path folder = FuzzTempFolder::Get().Path();
  std::error_code ec;
  // The process shares one folder between inputs, so the last one's files must go first.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) std::filesystem::remove(entry, ec);
  const std::filesystem::path path = folder / "preferences.json";
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // The temporary stream closes at the end of this statement, before the store opens the file.
  std::ofstream(path, std::ios::binary) << bytes;
  const nlohmann::json input = nlohmann::json::parse(bytes, nullptr, false);

  engine::Log log;
  log.SetEcho(false);
  engine::Preferences preferences(path, &log);
  const int level = preferences.GetInt("CurrentLevel", 0);
  const std::string date = preferences.GetString("FirstRunDate", "none");
  // Differs from the loaded level in each case (7 becomes 8, a missing entry read as 0 becomes 7),
  // so a lost write shows.
  const int next = level == 7 ? 8 : 7;
  preferences.SetInt("CurrentLevel", next);
  FuzzCheck(log.ErrorCount() == 0, "the game's own write succeeds");

  // No Save call precedes this, so SetInt alone must have brought the value to the file.
  engine::Preferences reloaded(path, &log);
  FuzzCheck(reloaded.GetInt("CurrentLevel", 0) == next, "the written value reads back");
  FuzzCheck(reloaded.GetString("FirstRunDate", "none") == date, "other values read back");
  if (input.is_object()) {
    const nlohmann::json saved = ParseFile(path);
    FuzzCheck(saved.is_object(), "the saved file is a JSON object");
    // [] on a const object needs the key to exist, hence contains() first.
    for (auto it = input.begin(); it != input.end(); ++it)
      if (it.key() != "CurrentLevel") FuzzCheck(saved.contains(it.key()) && saved[it.key()] == *it, "entries are kept");
  }
  return 0;
}
