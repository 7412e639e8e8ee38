/*
 * Turns the JSON text of an animator controller into a checked AnimatorController, or into one
 * logged error and a null pointer. Load reads the whole file and hands it to Parse, which builds
 * the JSON tree and walks it through ReadController and the section readers. The helpers are given
 * the dotted name of the value they look at, so the first problem can be thrown with its exact
 * place. Names are turned into indexes into the controller's vectors along the way, so a section
 * has to be read after the ones it refers to. A controller that fails halfway is dropped whole.
 */
#include "engine/anim/AnimatorControllerLoader.h"

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// The first problem found: which field, and what is wrong with it. Thrown inside
// the parser only and caught in Parse, so callers see one logged error.
struct FieldError {
  // Dotted path from the top level, with array positions in brackets, such as
  // transitions[1].conditions[0].less.
  std::string field;
  std::string problem;
};

// Ends the whole parse by unwinding to Parse. Since it does not return, the code after a failed
// check may rely on what was checked, as Require does when it dereferences its pointer.
[[noreturn]] void Fail(const std::string& field, const std::string& problem) {
  throw FieldError{field, problem};
}

std::string Quoted(const std::string& s) {
  return "\"" + s + "\"";
}

// Refuses keys outside the list, so a misspelt optional key is reported instead of silently
// leaving a default in place. A key named "comment" is accepted in every object checked here, and
// its value is not looked at. The object test must come first.
void CheckKeys(const Json& object, const std::string& field, std::initializer_list<const char*> allowed) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    bool known = it.key() == "comment";
    for (const char* name : allowed) known = known || it.key() == name;
    // At the top level the field is empty and the key stands alone; elsewhere it is appended, so
    // "sped" in the third state is reported as states[2].sped.
    if (!known) Fail(field.empty() ? it.key() : field + "." + it.key(), "unknown key");
  }
}

const Json& RequireObject(const Json& value, const std::string& field) {
  if (!value.is_object()) Fail(field, "must be an object");
  return value;
}

const Json& RequireArray(const Json& value, const std::string& field) {
  if (!value.is_array()) Fail(field, "must be an array");
  return value;
}

std::string ReadString(const Json& value, const std::string& field) {
  if (!value.is_string()) Fail(field, "must be a string");
  return value.get<std::string>();
}

// Accepts JSON integers as well as fractions. The limit of 1e30 lies well below the largest float,
// about 3.4e38, so the narrowing cast cannot overflow to infinity.
float ReadNumber(const Json& value, const std::string& field) {
  if (!value.is_number()) Fail(field, "must be a number");
  const double d = value.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > 1e30) Fail(field, "must be a finite number");
  return static_cast<float>(d);
}

bool ReadBool(const Json& value, const std::string& field) {
  if (!value.is_boolean()) Fail(field, "must be true or false");
  return value.get<bool>();
}

// Exactly three elements are needed. A bad one is reported by position, so a string in the middle
// of field "value" fails as value[1].
vec3 ReadVec3(const Json& value, const std::string& field) {
  if (!value.is_array() || value.size() != 3) Fail(field, "must be an array of 3 numbers");
  return {ReadNumber(value[0], field + "[0]"), ReadNumber(value[1], field + "[1]"),
          ReadNumber(value[2], field + "[2]")};
}

// Gives a pointer into the JSON tree, valid while that tree lives unchanged, or nullptr when the
// key is absent. A key written with a JSON null counts as present, so the typed reader then
// refuses it instead of the default being used.
const Json* Find(const Json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

// For keys inside a named object. The top level has an empty field name, which would give a
// leading dot here, so ReadController tests for its required key itself.
const Json& Require(const Json& object, const char* key, const std::string& field) {
  const Json* value = Find(object, key);
  if (!value) Fail(field + "." + key, "missing");
  return *value;
}

std::string Index(const std::string& field, std::size_t i) {
  return field + "[" + std::to_string(i) + "]";
}

// Fills c.parameters in file order. States and conditions later store positions in this vector, so
// its order must not change once they have been read.
void ReadParameters(const Json& list, AnimatorController& c) {
  RequireArray(list, "parameters");
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string field = Index("parameters", i);
    const Json& p = RequireObject(list[i], field);
    CheckKeys(p, field, {"name", "type", "default"});
    AnimatorParameter parameter;
    parameter.name = ReadString(Require(p, "name", field), field + ".name");
    if (parameter.name.empty()) Fail(field + ".name", "must not be empty");
    parameter.id = Animator::StringToHash(parameter.name);
    const std::string type = ReadString(Require(p, "type", field), field + ".type");
    if (type == "float") {
      parameter.kind = AnimatorParameterKind::Float;
      if (const Json* d = Find(p, "default")) parameter.defaultValue = ReadNumber(*d, field + ".default");
    } else if (type == "trigger") {
      parameter.kind = AnimatorParameterKind::Trigger;
      // Refused rather than ignored, whatever the value is.
      if (Find(p, "default")) Fail(field + ".default", "a trigger has no default");
    } else {
      Fail(field + ".type", "must be \"float\" or \"trigger\", not " + Quoted(type));
    }
    // Parameters are looked up by hash alone, so two names with one hash could not be told apart.
    // The new entry is not in the vector yet, so a match is an earlier one; comparing the names
    // then tells a repeated name from a true collision.
    const int existing = c.FindParameter(parameter.id);
    if (existing >= 0) {
      Fail(field + ".name",
           c.parameters[existing].name == parameter.name
               ? "duplicate parameter " + Quoted(parameter.name)
               : "hash of " + Quoted(parameter.name) + " collides with " + Quoted(c.parameters[existing].name));
    }
    c.parameters.push_back(std::move(parameter));
  }
}

// Reads one animated property of one path. A channel is driven either by a list of keys or by a
// sine description, and the keys that belong to the other form are refused.
AnimationChannel ReadChannel(const Json& j, const std::string& field) {
  RequireObject(j, field);
  CheckKeys(j, field, {"path", "property", "keys", "interpolation", "sine"});
  AnimationChannel channel;
  channel.path = ReadString(Require(j, "path", field), field + ".path");
  const std::string property = ReadString(Require(j, "property", field), field + ".property");
  if (property == "position") {
    channel.property = AnimationProperty::Position;
  } else if (property == "rotation") {
    channel.property = AnimationProperty::Rotation;
  } else if (property == "scale") {
    channel.property = AnimationProperty::Scale;
  } else {
    Fail(field + ".property", "must be \"position\", \"rotation\" or \"scale\", not " + Quoted(property));
  }
  const Json* keys = Find(j, "keys");
  const Json* sine = Find(j, "sine");
  // The two tests are equal when both keys are present or both are missing, and either case is an
  // error.
  if ((keys != nullptr) == (sine != nullptr)) Fail(field, "needs exactly one of \"keys\" and \"sine\"");
  if (keys) {
    channel.kind = AnimationChannel::Kind::Keys;
    RequireArray(*keys, field + ".keys");
    if (keys->empty()) Fail(field + ".keys", "must not be empty");
    for (std::size_t k = 0; k < keys->size(); ++k) {
      const std::string keyField = Index(field + ".keys", k);
      const Json& key = RequireObject((*keys)[k], keyField);
      CheckKeys(key, keyField, {"time", "value"});
      AnimationKey parsed;
      parsed.time = ReadNumber(Require(key, "time", keyField), keyField + ".time");
      parsed.value = ReadVec3(Require(key, "value", keyField), keyField + ".value");
      if (parsed.time < 0.0f) Fail(keyField + ".time", "must not be negative");
      // Compares with the key just before, so equal times pass: 0, 0.5, 0.5, 1 is accepted and 0,
      // 0.5, 0.4 fails at the third key. ReadClips relies on this order when it takes the last key
      // as the latest.
      if (!channel.keys.empty() && parsed.time < channel.keys.back().time)
        Fail(keyField + ".time", "keys must be in ascending time order");
      channel.keys.push_back(parsed);
    }
    if (const Json* interpolation = Find(j, "interpolation")) {
      const std::string mode = ReadString(*interpolation, field + ".interpolation");
      if (mode != "linear" && mode != "smooth")
        Fail(field + ".interpolation", "must be \"linear\" or \"smooth\", not " + Quoted(mode));
      // Without the "interpolation" key the flag keeps the default of AnimationChannel.
      channel.smooth = mode == "smooth";
    }
  } else {
    if (Find(j, "interpolation")) Fail(field + ".interpolation", "only for keyframed channels");
    channel.kind = AnimationChannel::Kind::Sine;
    const std::string sineField = field + ".sine";
    RequireObject(*sine, sineField);
    CheckKeys(*sine, sineField, {"offset", "amplitude", "frequency", "phase"});
    // The default offset depends on the property, so the property must be set before this. Only
    // the amplitude is required; frequency and phase keep their AnimationChannel defaults when
    // left out.
    channel.offset = NeutralValue(channel.property);
    if (const Json* v = Find(*sine, "offset")) channel.offset = ReadVec3(*v, sineField + ".offset");
    channel.amplitude = ReadVec3(Require(*sine, "amplitude", sineField), sineField + ".amplitude");
    if (const Json* v = Find(*sine, "frequency")) channel.frequency = ReadNumber(*v, sineField + ".frequency");
    if (const Json* v = Find(*sine, "phase")) channel.phaseDegrees = ReadNumber(*v, sineField + ".phase");
  }
  return channel;
}

// Clips are an object keyed by name, not an array, so the name comes from the key. The JSON
// library keeps object keys sorted, so clip indexes follow the order of the names and not the
// order in the file.
void ReadClips(const Json& clips, AnimatorController& c) {
  RequireObject(clips, "clips");
  for (auto it = clips.begin(); it != clips.end(); ++it) {
    const std::string field = "clips." + it.key();
    const Json& j = RequireObject(*it, field);
    CheckKeys(j, field, {"duration", "loop", "channels"});
    AnimationClip clip;
    clip.name = it.key();
    if (const Json* loop = Find(j, "loop")) clip.loop = ReadBool(*loop, field + ".loop");
    if (const Json* channels = Find(j, "channels")) {
      RequireArray(*channels, field + ".channels");
      for (std::size_t i = 0; i < channels->size(); ++i)
        clip.channels.push_back(ReadChannel((*channels)[i], Index(field + ".channels", i)));
    }
    // Finds the latest key over all channels. Sine channels have no keys and do not count.
    float lastKey = 0.0f;
    for (const AnimationChannel& channel : clip.channels)
      if (!channel.keys.empty()) lastKey = std::max(lastKey, channel.keys.back().time);
    // Default length, used when no "duration" is given: channels ending at 0.5 and 1.25 give 1.25.
    // A clip with sine channels only, no channels, or keys only at time 0 would get length 0, so
    // it gets 1 instead.
    clip.duration = lastKey > 0.0f ? lastKey : 1.0f;
    if (const Json* duration = Find(j, "duration")) {
      // A given duration replaces the derived one and is not compared with the key times, so it
      // may be shorter or longer than the keys.
      clip.duration = ReadNumber(*duration, field + ".duration");
      if (clip.duration <= 0.0f) Fail(field + ".duration", "must be greater than 0");
    }
    c.clips.push_back(std::move(clip));
  }
}

// Turns a parameter name into its index and insists on a float, since a trigger has no number to
// take a speed from. The parameters must have been read already.
int RequireFloatParameter(const AnimatorController& c, const std::string& name, const std::string& field) {
  const int index = c.FindParameter(Animator::StringToHash(name));
  if (index < 0) Fail(field, "no parameter named " + Quoted(name));
  if (c.parameters[index].kind != AnimatorParameterKind::Float) Fail(field, Quoted(name) + " is not a float parameter");
  return index;
}

// Appends the states in file order; their positions are what defaultState and the transitions
// store. Clip and parameter names are looked up at once, so both sections must be in the
// controller by now.
void ReadStates(const Json& list, AnimatorController& c) {
  RequireArray(list, "states");
  if (list.empty()) Fail("states", "must not be empty");
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string field = Index("states", i);
    const Json& j = RequireObject(list[i], field);
    CheckKeys(j, field, {"name", "clip", "speed", "speedParameter"});
    AnimatorState state;
    state.name = ReadString(Require(j, "name", field), field + ".name");
    // "*" is kept free because a transition uses it in "from" to mean any state; a state of that
    // name could not be addressed there.
    if (state.name.empty() || state.name == "*") Fail(field + ".name", "must be a name other than \"*\"");
    // Transitions refer to states by name, so a second state with the same name would be
    // ambiguous.
    if (c.FindState(state.name) >= 0) Fail(field + ".name", "duplicate state " + Quoted(state.name));
    if (const Json* clip = Find(j, "clip")) {
      const std::string name = ReadString(*clip, field + ".clip");
      state.clip = c.FindClip(name);
      // FindClip gives a negative index for an unknown name. A state with no "clip" key skips this
      // and keeps the default of AnimatorState.
      if (state.clip < 0) Fail(field + ".clip", "no clip named " + Quoted(name));
    }
    if (const Json* speed = Find(j, "speed")) state.speed = ReadNumber(*speed, field + ".speed");
    if (const Json* p = Find(j, "speedParameter"))
      state.speedParameter =
          RequireFloatParameter(c, ReadString(*p, field + ".speedParameter"), field + ".speedParameter");
    c.states.push_back(std::move(state));
  }
}

int RequireState(const AnimatorController& c, const Json& value, const std::string& field) {
  const std::string name = ReadString(value, field);
  const int index = c.FindState(name);
  if (index < 0) Fail(field, "no state named " + Quoted(name));
  return index;
}

// The kind of the parameter decides the form: a trigger stands alone, while a float needs one
// bound. For example {"parameter": "speed", "greater": 0.1} becomes mode Greater with threshold
// 0.1.
AnimatorCondition ReadCondition(const AnimatorController& c, const Json& j, const std::string& field) {
  RequireObject(j, field);
  CheckKeys(j, field, {"parameter", "greater", "less"});
  const std::string name = ReadString(Require(j, "parameter", field), field + ".parameter");
  AnimatorCondition condition;
  condition.parameter = c.FindParameter(Animator::StringToHash(name));
  if (condition.parameter < 0) Fail(field + ".parameter", "no parameter named " + Quoted(name));
  const Json* greater = Find(j, "greater");
  const Json* less = Find(j, "less");
  const bool isFloat = c.parameters[condition.parameter].kind == AnimatorParameterKind::Float;
  if (!isFloat) {
    if (greater || less) Fail(field, Quoted(name) + " is a trigger: it takes no \"greater\" or \"less\"");
    condition.mode = AnimatorCondition::Mode::Trigger;
    // Returns with the threshold at its default, as a trigger is not compared with a number.
    return condition;
  }
  // Both bounds in one condition are refused just like none, because a condition holds a single
  // mode and threshold.
  if ((greater != nullptr) == (less != nullptr)) Fail(field, "a float condition needs one of \"greater\" and \"less\"");
  condition.mode = greater ? AnimatorCondition::Mode::Greater : AnimatorCondition::Mode::Less;
  condition.threshold = ReadNumber(greater ? *greater : *less, field + (greater ? ".greater" : ".less"));
  return condition;
}

void ReadTransitions(const Json& list, AnimatorController& c) {
  RequireArray(list, "transitions");
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string field = Index("transitions", i);
    const Json& j = RequireObject(list[i], field);
    CheckKeys(j, field, {"from", "to", "conditions", "exitTime", "duration", "toSelf"});
    AnimatorTransition t;
    const Json& from = Require(j, "from", field);
    // -1 stands for any state. The string test comes first because get<std::string> throws a
    // library error on another type; this way RequireState reports a wrong type under the field's
    // own name.
    t.from = from.is_string() && from.get<std::string>() == "*" ? -1 : RequireState(c, from, field + ".from");
    t.to = RequireState(c, Require(j, "to", field), field + ".to");
    if (const Json* conditions = Find(j, "conditions")) {
      RequireArray(*conditions, field + ".conditions");
      for (std::size_t k = 0; k < conditions->size(); ++k)
        t.conditions.push_back(ReadCondition(c, (*conditions)[k], Index(field + ".conditions", k)));
    }
    if (const Json* exitTime = Find(j, "exitTime")) {
      // Presence is kept in a flag of its own, because 0 is a valid exit time and cannot mean "not
      // given".
      t.hasExitTime = true;
      t.exitTime = ReadNumber(*exitTime, field + ".exitTime");
      if (t.exitTime < 0.0f) Fail(field + ".exitTime", "must not be negative");
    }
    if (const Json* duration = Find(j, "duration")) {
      t.duration = ReadNumber(*duration, field + ".duration");
      if (t.duration < 0.0f) Fail(field + ".duration", "must not be negative");
    }
    if (const Json* toSelf = Find(j, "toSelf")) {
      t.canTransitionToSelf = ReadBool(*toSelf, field + ".toSelf");
      // Tested once "from" is known. The key is refused for a named source state even when its
      // value is false.
      if (t.from != -1) Fail(field + ".toSelf", "only for transitions from \"*\"");
    }
    // An empty "conditions" array counts as none, so with no exit time it fails here too. Such a
    // transition would have nothing to decide when it is taken.
    if (t.conditions.empty() && !t.hasExitTime) Fail(field, "needs \"conditions\" or an \"exitTime\"");
    c.transitions.push_back(std::move(t));
  }
}

// Reads the sections in order of dependence, whatever their order in the file: states need
// parameters and clips, and the default state and transitions need states. Only "states" is
// required.
void ReadController(const Json& root, AnimatorController& c) {
  if (!root.is_object()) Fail("(top level)", "must be an object");
  CheckKeys(root, "", {"parameters", "clips", "states", "defaultState", "transitions"});
  if (const Json* parameters = Find(root, "parameters")) ReadParameters(*parameters, c);
  if (const Json* clips = Find(root, "clips")) ReadClips(*clips, c);
  const Json* states = Find(root, "states");
  if (!states) Fail("states", "missing");
  ReadStates(*states, c);
  // The first state is the default. Index 0 exists because ReadStates refuses an empty list.
  c.defaultState = 0;
  if (const Json* d = Find(root, "defaultState")) c.defaultState = RequireState(c, *d, "defaultState");
  if (const Json* transitions = Find(root, "transitions")) ReadTransitions(*transitions, c);
}

std::string Prefix(const std::string& source) {
  return "Animator controller '" + source + "': ";
}

}  // namespace

std::filesystem::path AnimatorControllerLoader::Resolve(const ContentRoot& content, const std::filesystem::path& file) {
  return content.Resolve(file);
}

// The resolved path, not the one passed in, becomes the source name in messages and in the
// controller. An empty file opens normally and is then reported by Parse as invalid JSON.
std::shared_ptr<const AnimatorController> AnimatorControllerLoader::Load(const ContentRoot& content,
                                                                         const std::filesystem::path& file, Log& log) {
  const std::filesystem::path path = Resolve(content, file);
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    log.Error(Prefix(path.string()) + "cannot open the file");
    return nullptr;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), path.string(), log);
}

// Works in two stages with separate handlers: first the syntax of the text, then the meaning of
// the tree. The controller can be changed only in here; callers get it as const.
std::shared_ptr<const AnimatorController> AnimatorControllerLoader::Parse(std::string_view text,
                                                                          const std::string& source, Log& log) {
  Json root;
  try {
    root = Json::parse(text.begin(), text.end());
  } catch (const Json::exception& e) {
    // Syntax errors, and numbers too large for a double (out_of_range).
    log.Error(Prefix(source) + "not valid JSON (" + e.what() + ")");
    return nullptr;
  }
  auto controller = std::make_shared<AnimatorController>();
  controller->source = source;
  try {
    ReadController(root, *controller);
  } catch (const FieldError& e) {
    // FieldError does not derive from std::exception, so the handler below would not catch it and
    // it needs this one of its own.
    log.Error(Prefix(source) + e.field + ": " + e.problem);
    return nullptr;
  } catch (const std::exception& e) {
    // The checks above should leave nothing for the library to throw; if it does,
    // the file is still only reported, never fatal.
    log.Error(Prefix(source) + "could not be read (" + e.what() + ")");
    return nullptr;
  }
  return controller;
}

}  // namespace engine
