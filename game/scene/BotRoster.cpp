/*
 * Turns the bot file's JSON text into a roster, or falls back to a built-in one. Load reads the
 * file and hands its text to Parse, which has Read check and copy it field by field. The first
 * failure is logged and ends the reading, so a bad file gives one error line and the caller still
 * gets a roster with names and bots.
 */
#include "game/scene/BotRoster.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"

namespace {

// Returns false so that Read can log and give up in one statement.
bool Fail(engine::Log& log, const std::string& file, const std::string& field, const std::string& what) {
  log.Error("Bot file " + file + ": " + field + ": " + what + "; using the built-in bots");
  return false;
}

// Fills `out` as it goes, so after a false return it may hold part of the file; Parse then drops
// it and returns the defaults.
bool Read(const nlohmann::json& root, const std::string& file, BotRoster& out, engine::Log& log) {
  if (!root.is_object()) return Fail(log, file, "(root)", "expected an object");
  // Unknown keys are errors, so a misspelled field is reported instead of quietly leaving its
  // default.
  for (const auto& item : root.items())
    if (item.key() != "names" && item.key() != "bots") return Fail(log, file, item.key(), "unknown field");
  const auto names = root.find("names");
  if (names == root.end() || !names->is_array()) return Fail(log, file, "names", "expected a list of names");
  for (std::size_t i = 0; i < names->size(); ++i) {
    if (!(*names)[i].is_string() || (*names)[i].get<std::string>().empty())
      return Fail(log, file, "names[" + std::to_string(i) + "]", "expected a name");
    out.names.push_back((*names)[i].get<std::string>());
  }
  const auto bots = root.find("bots");
  if (bots == root.end() || !bots->is_array() || bots->size() > 3)
    return Fail(log, file, "bots", "expected a list of up to three bots");
  // Spare names are fine: four names with three bots pass, two names with three bots do not.
  if (out.names.size() < bots->size()) return Fail(log, file, "names", "fewer names than bots");
  for (std::size_t i = 0; i < bots->size(); ++i) {
    const std::string at = "bots[" + std::to_string(i) + "]";
    const nlohmann::json& bot = (*bots)[i];
    if (!bot.is_object()) return Fail(log, file, at, "expected an object");
    // Starts from Bot's own defaults, so a bot that leaves out slideSensitivity keeps 0.08.
    BotRoster::Bot entry;
    for (const auto& item : bot.items()) {
      if (item.key() == "slideSensitivity") {
        if (!item.value().is_number() || !std::isfinite(item.value().get<double>()) || item.value().get<double>() <= 0)
          return Fail(log, file, at + ".slideSensitivity", "expected a number above 0");
        entry.slideSensitivity = item.value().get<float>();
      } else if (item.key() == "color") {
        const auto& c = item.value();
        if (!c.is_array() || c.size() != 3 || !c[0].is_number() || !c[1].is_number() || !c[2].is_number())
          return Fail(log, file, at + ".color", "expected [r, g, b] in 0..1");
        entry.color = engine::vec4(c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), 1.0f);
      } else {
        return Fail(log, file, at + "." + item.key(), "unknown field");
      }
    }
    out.bots.push_back(entry);
  }
  return true;
}

}  // namespace

BotRoster BotRoster::Defaults() {
  BotRoster roster;
  roster.names = {"Pip", "Blizzard", "Waddles", "Frost"};
  roster.bots = {
      {0.07f, {0.85f, 0.25f, 0.3f, 1.0f}}, {0.09f, {0.25f, 0.6f, 0.3f, 1.0f}}, {0.08f, {0.6f, 0.35f, 0.8f, 1.0f}}};
  return roster;
}

BotRoster BotRoster::Parse(const std::string& text, const std::string& file, engine::Log& log) {
  BotRoster roster;
  // Malformed JSON makes parse throw, while well-formed JSON with wrong fields makes Read return
  // false. Both end at Defaults.
  try {
    if (Read(nlohmann::json::parse(text), file, roster, log)) return roster;
  } catch (const std::exception& error) {
    log.Error("Bot file " + file + ": not readable: " + error.what() + "; using the built-in bots");
  }
  return Defaults();
}

BotRoster BotRoster::Load(const std::filesystem::path& contentRoot, engine::Log& log) {
  const std::string file = "bots/bots.json";
  std::ifstream stream(contentRoot / file, std::ios::binary);
  if (!stream) {
    log.Error("Bot file " + file + ": cannot be read; using the built-in bots");
    return Defaults();
  }
  std::ostringstream text;
  text << stream.rdbuf();
  return Parse(text.str(), file, log);
}
