/*
 * Turns a JSON tuning file into a PenguinData, and answers bad input with a log message and
 * default values. A name becomes a path, the path becomes text, and the text goes through a parser
 * callback that collects the top-level members in a list. Only after parsing has ended, well or
 * badly, is that list applied field by field, which is how a damaged file can still give part of
 * its tuning. Nothing is kept between calls.
 */
#include "game/penguin/PenguinDataLoader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace {

// One row ties a JSON key to its member through a pointer to member, so lookup, range check and
// default all come from the same entry. A float added to PenguinData needs a row here, or its key
// is reported as unknown.
struct FloatField {
  const char* name;
  float PenguinData::*member;
  float min;
  float max;
};

// ReadFloat refuses larger magnitudes, so a row with this limit on both sides never clamps.
constexpr float kNoLimit = 3.4e38f;

// In declared order; the suspension ray length keeps to its designer range.
constexpr FloatField kFloatFields[] = {
    {"forwardAccelerationIce", &PenguinData::forwardAccelerationIce, -kNoLimit, kNoLimit},
    {"forwardAccelerationSnow", &PenguinData::forwardAccelerationSnow, -kNoLimit, kNoLimit},
    {"maxForwardVelocityIce", &PenguinData::maxForwardVelocityIce, -kNoLimit, kNoLimit},
    {"maxForwardVelocitySnow", &PenguinData::maxForwardVelocitySnow, -kNoLimit, kNoLimit},
    {"maxHorizontalVelocityIce", &PenguinData::maxHorizontalVelocityIce, -kNoLimit, kNoLimit},
    {"maxHorizontalVelocitySnow", &PenguinData::maxHorizontalVelocitySnow, -kNoLimit, kNoLimit},
    {"slowDownDragZIce", &PenguinData::slowDownDragZIce, -kNoLimit, kNoLimit},
    {"slowDownDragZSnow", &PenguinData::slowDownDragZSnow, -kNoLimit, kNoLimit},
    {"slowDownDragXIce", &PenguinData::slowDownDragXIce, -kNoLimit, kNoLimit},
    {"slowDownDragXSnow", &PenguinData::slowDownDragXSnow, -kNoLimit, kNoLimit},
    {"gravity", &PenguinData::gravity, -kNoLimit, kNoLimit},
    {"springFactor", &PenguinData::springFactor, -kNoLimit, kNoLimit},
    {"dampingFactor", &PenguinData::dampingFactor, -kNoLimit, kNoLimit},
    {"maxDirection", &PenguinData::maxDirection, 0.0f, 5.0f},
    {"springStrength", &PenguinData::springStrength, -kNoLimit, kNoLimit},
    {"springDamper", &PenguinData::springDamper, -kNoLimit, kNoLimit},
};

// Not a plain float, so it is handled apart from the table.
constexpr const char* kCenterOfMass = "centerOfMass";

// Stream output drops trailing zeros: 25.0f gives "25", where std::to_string would give
// "25.000000".
std::string FormatFloat(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// A finite number that fits a float, or false.
bool ReadFloat(const nlohmann::json& value, float& out) {
  if (!value.is_number()) return false;
  const double d = value.get<double>();
  // Checked as a double, before the cast: 1e39 is finite as a double but does not fit a float.
  if (!std::isfinite(d) || std::fabs(d) > 3.4e38) return false;
  out = static_cast<float>(d);
  return true;
}

void Report(engine::Log& log, const std::string& fileName, const std::string& message) {
  log.Error(fileName + ": " + message);
}

// Takes one top-level member into `data`, or reports why it keeps its default.
void ReadField(const std::string& key, const nlohmann::json& value, PenguinData& data, const std::string& fileName,
               engine::Log& log) {
  if (key == kCenterOfMass) {
    float xyz[3];
    bool ok = value.is_array() && value.size() == 3;
    // Stops at the first bad element; the vector is then replaced as a whole or not at all.
    for (std::size_t i = 0; ok && i < 3; ++i) ok = ReadFloat(value[i], xyz[i]);
    if (ok) {
      data.centerOfMass = engine::vec3(xyz[0], xyz[1], xyz[2]);
    } else {
      // The default is spelled out in this text, so it must follow any change to the initialiser
      // in PenguinData.
      Report(log, fileName, "field 'centerOfMass' must be an array of three numbers; using the default (0, -1, 0)");
    }
    return;
  }
  const auto* field = std::find_if(std::begin(kFloatFields), std::end(kFloatFields),
                                   [&key](const FloatField& f) { return key == f.name; });
  if (field == std::end(kFloatFields)) {
    Report(log, fileName, "unknown field '" + key + "' ignored");
    return;
  }
  float number = 0.0f;
  if (!ReadFloat(value, number)) {
    Report(log, fileName,
           "field '" + key + "' must be a number; using the default " + FormatFloat(PenguinData{}.*(field->member)));
    return;
  }
  // For example, a maxDirection of 7 is logged and becomes 5, and -1 becomes 0.
  if (number < field->min || number > field->max) {
    const float clamped = std::clamp(number, field->min, field->max);
    Report(log, fileName,
           "field '" + key + "' = " + FormatFloat(number) + " is outside " + FormatFloat(field->min) + ".." +
               FormatFloat(field->max) + "; using " + FormatFloat(clamped));
    number = clamped;
  }
  data.*(field->member) = number;
}

}  // namespace

PenguinData PenguinDataLoader::Parse(std::string_view text, const std::string& fileName, engine::Log& log) {
  PenguinData data;
  // The members of the top-level object, in file order: a file cut short still
  // gives every field before the cut. A member counts once the next key follows
  // it, so a number cut short ("-2" of "-20") is never taken.
  using Json = nlohmann::json;
  std::vector<std::pair<std::string, Json>> fields;
  bool rootIsObject = false;
  // Starts true so that an object cut before its first value leaves nothing to remove.
  bool lastFollowed = true;
  std::string key;
  const Json::parser_callback_t collect = [&](int depth, Json::parse_event_t event, Json& parsed) {
    if (depth == 0 && event == Json::parse_event_t::object_start) rootIsObject = true;
    // Depth 1 is the inside of the root object. The numbers in centerOfMass arrive at depth 2 and
    // pass through here; returning false for them would drop them from the array before its end
    // event delivers it.
    if (depth != 1 || !rootIsObject) return true;
    if (event == Json::parse_event_t::key) {
      key = parsed.get<std::string>();
      lastFollowed = true;
    } else if (event == Json::parse_event_t::value || event == Json::parse_event_t::array_end ||
               event == Json::parse_event_t::object_end) {
      fields.emplace_back(key, parsed);
      lastFollowed = false;
    }
    return true;
  };
  try {
    const Json root = Json::parse(text.begin(), text.end(), collect);
    if (!root.is_object()) {
      Report(log, fileName, "expected a JSON object of tuning fields; using the default tuning");
      return data;
    }
  } catch (const Json::exception& e) {
    // The fault came before any root object opened, as with an empty file, so there are no members
    // to save.
    if (!rootIsObject) {
      Report(log, fileName, std::string("not valid JSON (") + e.what() + "); using the default tuning");
      return data;
    }
    // With {"gravity": -20, "springFactor": 30 and then the end of the text, two members were
    // collected but no key followed the second. It is removed, and the message counts one field.
    // The flag is false only after an insertion, so there is an entry to pop.
    if (!lastFollowed) fields.pop_back();
    Report(log, fileName,
           std::string("not valid JSON (") + e.what() + "); read the " + std::to_string(fields.size()) +
               " fields before the fault, the rest keep the default tuning");
  }

  // File order matters for a repeated key: the last usable value wins.
  for (const auto& field : fields) ReadField(field.first, field.second, data, fileName, log);
  return data;
}

PenguinData PenguinDataLoader::Load(const engine::ContentRoot& content, const std::filesystem::path& file,
                                    engine::Log& log) {
  const std::filesystem::path path = content.Resolve(file);
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Report(log, path.string(), "cannot be read; using the default tuning");
    return PenguinData{};
  }
  std::ostringstream text;
  // An empty file leaves the text empty, which Parse reports as invalid JSON.
  text << in.rdbuf();
  return Parse(text.str(), path.string(), log);
}

PenguinData PenguinDataLoader::LoadNamed(const engine::ContentRoot& content, std::string_view name, engine::Log& log) {
  // Dots and path separators are refused, so the name stays a single file name inside the folder.
  // The empty name needs its own test because all_of is true for an empty range.
  const bool valid = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
  if (!valid) {
    log.Error("penguin tuning name '" + std::string(name) +
              "' may hold only letters, digits, '_' and '-'; using the default tuning");
    return PenguinData{};
  }
  return Load(content, PathOf(name), log);
}

// "ice" gives penguins/ice.json.
std::filesystem::path PenguinDataLoader::PathOf(std::string_view name) {
  return std::filesystem::path("penguins") / (std::string(name) + ".json");
}
