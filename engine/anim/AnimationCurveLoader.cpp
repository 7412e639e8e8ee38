/*
 * Loads a curve in three stages: Load reads the file, Parse decodes the JSON, and ReadCurve checks
 * each field while building the keys. The helpers throw a FieldError at the first problem and
 * Parse turns it into a single log line, so neither a FieldError nor a JSON error leaves Parse.
 */
#include "engine/anim/AnimationCurveLoader.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// The first problem found: which field, and what is wrong with it.
struct FieldError {
  std::string field;
  std::string problem;
};

[[noreturn]] void Fail(const std::string& field, const std::string& problem) {
  throw FieldError{field, problem};
}

float ReadNumber(const Json& value, const std::string& field) {
  if (!value.is_number()) Fail(field, "must be a number");
  const double d = value.get<double>();
  // The 1e30 limit lies well below the largest float (about 3.4e38), so the cast cannot overflow
  // to infinity. Infinity is reserved for "step" tangents.
  if (!std::isfinite(d) || std::fabs(d) > 1e30) Fail(field, "must be a finite number");
  return static_cast<float>(d);
}

// A tangent is a slope, or "step" for an infinite one (the segment holds its first value).
float ReadTangent(const Json& value, const std::string& field) {
  if (value.is_string() && value.get<std::string>() == "step") return std::numeric_limits<float>::infinity();
  // Tested here as well as in ReadNumber so that the message mentions "step" as a choice.
  if (!value.is_number()) Fail(field, "must be a number or \"step\"");
  return ReadNumber(value, field);
}

Keyframe ReadKey(const Json& j, const std::string& field) {
  if (!j.is_object()) Fail(field, "must be an object");
  // Unknown names are errors, so a misspelt "inTangent" is reported instead of silently leaving
  // the slope at 0. "comment" is accepted and its value ignored.
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& k = it.key();
    if (k != "time" && k != "value" && k != "inTangent" && k != "outTangent" && k != "comment")
      Fail(field + "." + k, "unknown key");
  }
  Keyframe key;
  for (const char* required : {"time", "value"})
    if (!j.contains(required)) Fail(field + "." + required, "missing");
  // Indexing a const JSON object needs an existing key, which is why presence is checked first.
  // Tangents left out stay 0, which is flat.
  key.time = ReadNumber(j["time"], field + ".time");
  key.value = ReadNumber(j["value"], field + ".value");
  if (j.contains("inTangent")) key.inTangent = ReadTangent(j["inTangent"], field + ".inTangent");
  if (j.contains("outTangent")) key.outTangent = ReadTangent(j["outTangent"], field + ".outTangent");
  return key;
}

AnimationCurve ReadCurve(const Json& root) {
  if (!root.is_object()) Fail("(top level)", "must be an object");
  for (auto it = root.begin(); it != root.end(); ++it)
    if (it.key() != "keys" && it.key() != "comment") Fail(it.key(), "unknown key");
  if (!root.contains("keys")) Fail("keys", "missing");
  const Json& list = root["keys"];
  if (!list.is_array()) Fail("keys", "must be an array");
  if (list.empty()) Fail("keys", "must hold at least one key");
  std::vector<Keyframe> keys;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string field = "keys[" + std::to_string(i) + "]";
    Keyframe key = ReadKey(list[i], field);
    // Stricter than the AnimationCurve constructor, which would sort the keys and drop duplicates:
    // times 0, 1, 1 fail here at keys[2].time.
    if (!keys.empty() && key.time <= keys.back().time)
      Fail(field + ".time", "must be greater than the previous key's time");
    keys.push_back(key);
  }
  return AnimationCurve(std::move(keys));
}

std::string Prefix(const std::string& source) {
  return "Curve '" + source + "': ";
}

}  // namespace

std::optional<AnimationCurve> AnimationCurveLoader::Load(const ContentRoot& content, const std::filesystem::path& file,
                                                         Log& log) {
  const std::filesystem::path path = content.Resolve(file);
  std::ifstream in(path, std::ios::binary);
  // Only a failed open is reported here. An empty file opens normally and is then rejected by
  // Parse as invalid JSON.
  if (!in) {
    log.Error(Prefix(path.string()) + "cannot open the file");
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), path.string(), log);
}

std::optional<AnimationCurve> AnimationCurveLoader::Parse(std::string_view text, const std::string& source, Log& log) {
  Json root;
  try {
    root = Json::parse(text.begin(), text.end());
  } catch (const Json::exception& e) {
    // Syntax errors, and numbers too large for a double (out_of_range).
    log.Error(Prefix(source) + "not valid JSON (" + e.what() + ")");
    return std::nullopt;
  }
  // FieldError does not derive from std::exception, so it needs its own handler below.
  try {
    return ReadCurve(root);
  } catch (const FieldError& e) {
    log.Error(Prefix(source) + e.field + ": " + e.problem);
    return std::nullopt;
  } catch (const std::exception& e) {
    // Nothing should be left for the library to throw here; if it does, the file
    // is still only reported, never fatal.
    log.Error(Prefix(source) + "could not be read (" + e.what() + ")");
    return std::nullopt;
  }
}

}  // namespace engine
