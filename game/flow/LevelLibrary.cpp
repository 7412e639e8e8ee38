/*
 * Turns a list file into level templates in play order. Load reads the text, ParseList checks it
 * and yields file names, and each name then goes through LevelFileParser and LevelTemplateBuilder
 * into one record. A bad list gives an empty result, while a bad level only leaves its record
 * without a template. Load does not add the Fallback road itself; that is left to its caller.
 */
#include "game/flow/LevelLibrary.h"

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "game/flow/LevelFileParser.h"
#include "game/flow/LevelTemplateBuilder.h"

bool LevelLibrary::ParseList(const std::string& text, const std::string& listFile, std::vector<std::string>& files,
                             engine::Log& log) {
  try {
    const nlohmann::json root = nlohmann::json::parse(text);
    if (!root.is_object()) {
      log.Error("Level list " + listFile + ": (root): expected an object");
      return false;
    }
    // Unknown keys are refused before "levels" is looked up, so a misspelt key is reported by its
    // own name.
    for (const auto& item : root.items())
      if (item.key() != "levels") {
        log.Error("Level list " + listFile + ": " + item.key() + ": unknown field");
        return false;
      }
    const auto levels = root.find("levels");
    if (levels == root.end() || !levels->is_array() || levels->empty()) {
      log.Error("Level list " + listFile + ": levels: expected a list of at least one level file");
      return false;
    }
    for (std::size_t i = 0; i < levels->size(); ++i) {
      if (!(*levels)[i].is_string()) {
        log.Error("Level list " + listFile + ": levels[" + std::to_string(i) + "]: expected a file name");
        return false;
      }
      // Names are appended as they pass, so after a false return the vector may hold the entries
      // before the bad one.
      files.push_back((*levels)[i].get<std::string>());
    }
  } catch (const std::exception& error) {
    log.Error("Level list " + listFile + ": not readable: " + error.what());
    return false;
  }
  return true;
}

LevelLibrary::Result LevelLibrary::Load(const std::filesystem::path& contentRoot, engine::Log& log,
                                        const std::string& listFile) {
  Result result;
  std::ifstream stream(contentRoot / listFile, std::ios::binary);
  if (!stream) {
    log.Error("Level list " + listFile + ": cannot be read; playing the built-in road");
    return result;
  }
  std::ostringstream text;
  text << stream.rdbuf();
  std::vector<std::string> files;
  if (!ParseList(text.str(), listFile, files, log)) return result;
  for (const std::string& file : files) {
    LevelData record;
    record.source = file;
    // A fresh definition per file, because the template built from it shares its ownership.
    auto level = std::make_shared<LevelDefinition>();
    if (LevelFileParser::Load(file, contentRoot, *level, log)) {
      record.levelTemplate = LevelTemplateBuilder::Make(level);
      ++result.readable;
    } else {
      ++result.refused;
    }
    // Added whether readable or not: with five files and the third refused, the list still has
    // five records, and index 3 is still the fourth file.
    result.levels.Add(std::move(record));
  }
  return result;
}

LevelData LevelLibrary::Fallback() {
  LevelData record;
  record.source = "(built-in road)";
  record.levelTemplate =
      LevelTemplateBuilder::Make(std::make_shared<LevelDefinition>(LevelTemplateBuilder::FallbackLevel()));
  return record;
}
