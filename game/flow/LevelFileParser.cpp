/*
 * Reads a JSON level file into a LevelDefinition, checking each value before it is stored. Load
 * checks the path and reads the text, and Parse turns it into JSON and hands it to ReadLevel,
 * which works through the sections with the small helpers above it. A helper that meets a bad
 * value throws a LevelFileFault naming the field, so reading stops at the first fault. Parse
 * catches it, logs one message and leaves the caller's definition untouched.
 */
#include "game/flow/LevelFileParser.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "game/world/SceneryKit.h"

using nlohmann::json;

namespace {

// A fault in the file at `field`; caught once at the top and turned into one message.
struct LevelFileFault : std::runtime_error {
  LevelFileFault(const std::string& field, const std::string& what) : std::runtime_error(field + ": " + what) {}
};

// Builds the field names used in messages: an empty path with "road" gives "road", and "road" with
// "width" gives "road.width".
std::string Join(const std::string& path, const std::string& key) {
  return path.empty() ? key : path + "." + key;
}

// Names a list entry, counting from 0; together with Join it gives names such as "starts[2].at".
std::string At(const std::string& path, std::size_t index) {
  return path + "[" + std::to_string(index) + "]";
}

// Requires an object and refuses any key outside the list, so a misspelt optional field is
// reported instead of silently leaving its default. Callers run it before they look up keys.
void CheckKeys(const json& object, const std::string& path, std::initializer_list<const char*> allowed) {
  if (!object.is_object()) throw LevelFileFault(path.empty() ? "(root)" : path, "expected an object");
  for (const auto& item : object.items()) {
    bool known = false;
    for (const char* key : allowed) known = known || item.key() == key;
    if (!known) throw LevelFileFault(Join(path, item.key()), "unknown field");
  }
}

float Number(const json& value, const std::string& path) {
  if (!value.is_number()) throw LevelFileFault(path, "expected a number");
  const double number = value.get<double>();
  // The range is checked as a double, before narrowing to float. Values up to 1.0e7 in either
  // direction pass.
  if (!std::isfinite(number) || std::abs(number) > 1.0e7) throw LevelFileFault(path, "not a finite number");
  return static_cast<float>(number);
}

// The fallback applies only when the key is absent; a key that is present with null or text is a
// fault.
float NumberOr(const json& object, const std::string& path, const char* key, float fallback) {
  const auto it = object.find(key);
  return it == object.end() ? fallback : Number(*it, Join(path, key));
}

int Integer(const json& value, const std::string& path, int low, int high) {
  // A number written as 4.0 is a floating-point value in the JSON library and is refused here,
  // even though it is whole.
  if (!value.is_number_integer()) throw LevelFileFault(path, "expected a whole number");
  const long long number = value.get<long long>();
  // Compared as long long, so a large number is refused before the cast to int could change it.
  if (number < low || number > high)
    throw LevelFileFault(path, "must be " + std::to_string(low) + " to " + std::to_string(high));
  return static_cast<int>(number);
}

engine::vec3 Vector(const json& value, const std::string& path) {
  if (!value.is_array() || value.size() != 3) throw LevelFileFault(path, "expected [x, y, z]");
  return {Number(value[0], At(path, 0)), Number(value[1], At(path, 1)), Number(value[2], At(path, 2))};
}

// Returns a reference into the parsed document, so the result must not outlive the root.
const json& Required(const json& object, const std::string& path, const char* key) {
  const auto it = object.find(key);
  if (it == object.end()) throw LevelFileFault(Join(path, key), "missing");
  return *it;
}

// Reads the three fields that all placed things share. It does not check for unknown keys, because
// the allowed set differs between callers; they do that first.
RoadPlacement Placement(const json& object, const std::string& path) {
  RoadPlacement place;
  const float at = Number(Required(object, path, "at"), Join(path, "at"));
  if (at < 0.0f || at > 1.0f) throw LevelFileFault(Join(path, "at"), "must be 0 to 1");
  place.at = at;
  place.offset = NumberOr(object, path, "offset", 0.0f);
  place.height = NumberOr(object, path, "height", 0.0f);
  return place;
}

engine::vec3 PositiveSize(const json& value, const std::string& path) {
  const engine::vec3 size = Vector(value, path);
  if (size.x <= 0.0f || size.y <= 0.0f || size.z <= 0.0f) throw LevelFileFault(path, "sizes must be above 0");
  return size;
}

// Fills the definition as it goes, so a fault can leave it half filled; Parse passes in a local
// one that is then dropped.
void ReadRoad(const json& road, LevelDefinition& out, const std::filesystem::path& contentRoot) {
  const std::string path = "road";
  CheckKeys(road, path, {"points", "width", "rowLength", "columns", "segments", "masks"});
  const json& points = Required(road, path, "points");
  if (!points.is_array() || points.size() < 2) throw LevelFileFault("road.points", "expected at least 2 points");
  for (std::size_t i = 0; i < points.size(); ++i) {
    const std::string at = At("road.points", i);
    engine::SplinePoint point;
    // A point is either a bare [x, y, z], which keeps the default up direction, or an object that
    // may give its own.
    if (points[i].is_array()) {
      point.position = Vector(points[i], at);
    } else {
      CheckKeys(points[i], at, {"position", "up"});
      point.position = Vector(Required(points[i], at, "position"), Join(at, "position"));
      if (points[i].contains("up")) point.up = Vector(points[i]["up"], Join(at, "up"));
      // An up vector with almost no length has no direction to orient the road by.
      if (glm::length(point.up) < 1e-4f) throw LevelFileFault(Join(at, "up"), "must not be zero");
    }
    // Two neighbours closer than 0.001 would leave a stretch of road without a direction. Only the
    // point directly before is compared, so a road may come back to an earlier place.
    if (i > 0 && glm::length(point.position - out.points.back().position) < 1e-3f)
      throw LevelFileFault(at, "repeats the point before it");
    out.points.push_back(point);
  }
  // The fallbacks are the definition's own defaults, so a road without a width stays 12 units
  // wide.
  out.roadWidth = NumberOr(road, path, "width", out.roadWidth);
  out.rowLength = NumberOr(road, path, "rowLength", out.rowLength);
  if (out.roadWidth <= 0.0f) throw LevelFileFault("road.width", "must be above 0");
  if (out.rowLength <= 0.0f) throw LevelFileFault("road.rowLength", "must be above 0");
  if (road.contains("columns")) out.columns = Integer(road["columns"], "road.columns", 1, 64);
  out.segments = Integer(Required(road, path, "segments"), "road.segments", 1, LevelFileParser::MaxSegments);
  const json& masks = Required(road, path, "masks");
  if (!masks.is_array()) throw LevelFileFault("road.masks", "expected a list of PNG files");
  // More masks than segments are accepted, fewer are not: 4 segments with 3 masks is a fault, as
  // each segment needs its own.
  if (static_cast<int>(masks.size()) < out.segments)
    throw LevelFileFault("road.masks", std::to_string(masks.size()) + " mask textures for " +
                                           std::to_string(out.segments) + " road segments");
  for (std::size_t i = 0; i < masks.size(); ++i) {
    const std::string at = At("road.masks", i);
    if (!masks[i].is_string()) throw LevelFileFault(at, "expected a file name");
    const std::string file = masks[i].get<std::string>();
    // This must come before the join below, because joining an absolute path with the / operator
    // discards the content root.
    if (!LevelFileParser::IsSafeContentPath(file))
      throw LevelFileFault(at, "\"" + file + "\" must be a relative path inside the content folder");
    const std::filesystem::path full = contentRoot / file;
    // With an error code the file check returns false on a file system error instead of throwing,
    // so the message still names the field.
    std::error_code error;
    if (!std::filesystem::is_regular_file(full, error)) throw LevelFileFault(at, "no such file \"" + file + "\"");
    // The texture loader's own message is kept out of the log: this one names the level.
    engine::Log quiet;
    quiet.SetEcho(false);
    std::shared_ptr<engine::Texture2D> texture = engine::Texture2D::Load(full.string(), quiet);
    // A load that ends in a fallback texture counts as a failure, so the level is refused instead
    // of getting a mask its file did not supply.
    if (!texture || texture->IsFallback()) throw LevelFileFault(at, "\"" + file + "\" is not a readable PNG");
    // Both lists grow together, so the same index gives a mask and its file name.
    out.maskFiles.push_back(file);
    out.masks.push_back(std::move(texture));
  }
}

std::vector<LevelBox> ReadBoxes(const json& root, const char* key) {
  std::vector<LevelBox> boxes;
  const auto it = root.find(key);
  // The list is optional: without the key the level simply has no such boxes.
  if (it == root.end()) return boxes;
  if (!it->is_array()) throw LevelFileFault(key, "expected a list");
  for (std::size_t i = 0; i < it->size(); ++i) {
    const std::string path = At(key, i);
    const json& item = (*it)[i];
    CheckKeys(item, path, {"at", "offset", "height", "size", "look"});
    LevelBox box;
    box.place = Placement(item, path);
    box.size = PositiveSize(Required(item, path, "size"), Join(path, "size"));
    if (item.contains("look")) {
      if (!item["look"].is_string()) throw LevelFileFault(Join(path, "look"), "expected \"box\" or \"rock\"");
      box.look = item["look"].get<std::string>();
      if (box.look != "box" && box.look != "rock")
        throw LevelFileFault(Join(path, "look"), "expected \"box\" or \"rock\"");
    }
    boxes.push_back(box);
  }
  return boxes;
}

// The name of a penguin tuning set in penguins/ (letters, digits, '_' and '-'), which must exist.
std::string BotTuning(const json& value, const std::filesystem::path& contentRoot) {
  if (!value.is_string()) throw LevelFileFault("botTuning", "expected the name of a penguin tuning set");
  const std::string name = value.get<std::string>();
  // The name becomes part of a path below. Without dots or slashes it can only point to a file
  // directly in penguins/: "fast_1" leads to penguins/fast_1.json.
  const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
  if (!plain) throw LevelFileFault("botTuning", "a tuning set name holds only letters, digits, '_' and '-'");
  std::error_code error;
  if (!std::filesystem::is_regular_file(contentRoot / "penguins" / (name + ".json"), error))
    throw LevelFileFault("botTuning", "no tuning set penguins/" + name + ".json");
  return name;
}

// Optional fields are touched only when present, so the definition's defaults remain for the rest.
void ReadLevel(const json& root, LevelDefinition& out, const std::filesystem::path& contentRoot) {
  CheckKeys(root, "", {"name", "road", "finish", "starts", "obstacles", "snowGround", "scenery", "botTuning"});
  if (root.contains("name")) {
    if (!root["name"].is_string()) throw LevelFileFault("name", "expected text");
    out.name = root["name"].get<std::string>();
  }
  if (root.contains("botTuning")) out.botTuning = BotTuning(root["botTuning"], contentRoot);
  ReadRoad(Required(root, "", "road"), out, contentRoot);

  const json& finish = Required(root, "", "finish");
  CheckKeys(finish, "finish", {"at", "offset", "height", "size"});
  out.finish = Placement(finish, "finish");
  // Without a size the finish trigger keeps its default of 16 x 6 x 2.
  if (finish.contains("size")) out.finishSize = PositiveSize(finish["size"], "finish.size");

  const json& starts = Required(root, "", "starts");
  if (!starts.is_array() || static_cast<int>(starts.size()) < LevelFileParser::MinStarts)
    throw LevelFileFault("starts", "expected at least " + std::to_string(LevelFileParser::MinStarts) +
                                       " start positions (the player and three bots)");
  // File order is kept, because a start's index decides who stands on it. Extra starts are read as
  // well.
  for (std::size_t i = 0; i < starts.size(); ++i) {
    const std::string path = At("starts", i);
    CheckKeys(starts[i], path, {"at", "offset", "height"});
    out.starts.push_back(Placement(starts[i], path));
  }
  out.obstacles = ReadBoxes(root, "obstacles");
  out.snowGround = ReadBoxes(root, "snowGround");

  const auto scenery = root.find("scenery");
  if (scenery != root.end()) {
    if (!scenery->is_array()) throw LevelFileFault("scenery", "expected a list");
    for (std::size_t i = 0; i < scenery->size(); ++i) {
      const std::string path = At("scenery", i);
      const json& item = (*scenery)[i];
      CheckKeys(item, path, {"kind", "at", "offset", "height", "scale"});
      LevelScenery piece;
      const json& kind = Required(item, path, "kind");
      if (!kind.is_string()) throw LevelFileFault(Join(path, "kind"), "expected text");
      piece.kind = kind.get<std::string>();
      // Checked here because the kind is later used as the key for fetching the model.
      if (!SceneryKit::IsKind(piece.kind))
        throw LevelFileFault(Join(path, "kind"),
                             "unknown kind \"" + piece.kind + "\" (" + std::string(SceneryKit::Kinds()) + ")");
      piece.place = Placement(item, path);
      piece.scale = NumberOr(item, path, "scale", 1.0f);
      if (piece.scale <= 0.0f) throw LevelFileFault(Join(path, "scale"), "must be above 0");
      out.scenery.push_back(piece);
    }
  }
}

}  // namespace

// Judges the path by its text alone and does not ask whether the file exists. Leading slashes of
// both kinds are refused on every platform, and so is a null character, at which system calls
// would cut the name short.
bool LevelFileParser::IsSafeContentPath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.front() == '\\' || path.find('\0') != std::string_view::npos)
    return false;
  const std::filesystem::path p{std::string(path)};
  // On Windows "C:file" is not absolute but still names a drive, so the root name is tested
  // separately.
  if (p.is_absolute() || p.has_root_name()) return false;
  // Whole path parts are compared: "a/../b.png" is refused, while "a..b.png" is an ordinary name
  // and passes.
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

bool LevelFileParser::Parse(std::string_view text, const std::string& file, const std::filesystem::path& contentRoot,
                            LevelDefinition& out, engine::Log& log) {
  // Everything is read into a local definition, so a failure at any point leaves the caller's one
  // as it was.
  LevelDefinition level;
  level.file = file;
  // LevelFileFault is itself a std::exception, so its handler has to come first; otherwise field
  // faults would be reported as unreadable files.
  try {
    const json root = json::parse(text.begin(), text.end());
    ReadLevel(root, level, contentRoot);
  } catch (const LevelFileFault& fault) {
    log.Error("Level file " + file + ": " + fault.what());
    return false;
  } catch (const std::exception& error) {
    // nlohmann's parse, type and range errors (a number too large for a double, bad UTF-8, ...).
    log.Error("Level file " + file + ": not a readable level: " + error.what());
    return false;
  }
  out = std::move(level);
  return true;
}

bool LevelFileParser::Load(const std::string& file, const std::filesystem::path& contentRoot, LevelDefinition& out,
                           engine::Log& log) {
  // Checked before the file is opened, as the name is joined to the content root next.
  if (!IsSafeContentPath(file)) {
    log.Error("Level file " + file + ": must be a relative path inside the content folder");
    return false;
  }
  // Binary mode passes the bytes to the parser without newline translation.
  std::ifstream stream(contentRoot / file, std::ios::binary);
  if (!stream) {
    log.Error("Level file " + file + ": cannot be read");
    return false;
  }
  std::ostringstream text;
  text << stream.rdbuf();
  return Parse(text.str(), file, contentRoot, out, log);
}
