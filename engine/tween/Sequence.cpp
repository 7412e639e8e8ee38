/*
 * Lays tweens, pauses and callbacks out on a sequence's timeline. The public calls reduce to
 * InsertAt or InsertCallbackAt with a time in seconds, except AppendInterval, which only lengthens
 * the timeline. The sequence's loopDuration doubles as the append position, and lastInsertTime is
 * where Join places the next tween.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/detail/TweenCore.h"

namespace engine {
namespace {

// The sequence's state when it can still be built, else nullptr (with a warning).
TweenCore* BuildableCore(TweenCore* core, TweenSystem* system, const char* operation) {
  // A dead handle is dropped silently and only a started sequence is warned about. A live core
  // also means the system exists, so it can be used below.
  if (!core) return nullptr;
  if (core->kind != TweenKind::Sequence) return nullptr;
  if (core->startupDone) {
    system->GetScene().GetLog().Warning(std::string(operation) + ": the sequence has already started");
    return nullptr;
  }
  return core;
}

}  // namespace

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
  return InsertAt(atSeconds, std::move(tween));
}

Sequence& Sequence::InsertAt(double atSeconds, Tween tween) {
  TweenCore* core = BuildableCore(Core(), _system.Get(), "Insert");
  if (!core) return *this;
  TweenCore* nested = tween.Core();
  // Fresh also means that no part of its delay has run; comparing with core stops a sequence from
  // being put inside itself.
  if (!nested || nested == core || nested->sequenced || nested->startupDone || nested->elapsedDelay > 0.0 ||
      tween._system.Get() != _system.Get()) {
    _system->Warn("Insert: only a fresh tween of the same scene can join a sequence");
    return *this;
  }
  nested->sequenced = true;
  nested->parentIndex = core->index;
  nested->autoKill = false;
  nested->playing = true;
  // An endless child would have no end time on the timeline, so it plays once.
  if (nested->loops < 0) nested->loops = 1;
  if (nested->speedBased) {
    nested->speedBased = false;
    // A speed-based tween has no length before it starts, so its duration, until now a speed, is
    // taken as plain seconds.
    nested->loopDuration = nested->duration;
  }
  // The child's delay becomes part of its start and is then cleared, or it would be waited out
  // twice. Inserted at 1 s with a 0.5 s delay and three loops of 2 s, it spans 1.5 to 7.5.
  const double start = std::max(0.0, atSeconds) + nested->delay;
  nested->delay = 0.0f;
  nested->delayComplete = true;
  const double span = nested->loopDuration * std::max(1, nested->loops);

  SequenceItem item;
  item.index = nested->index;
  item.generation = nested->generation;
  item.start = start;
  item.end = start + span;
  core->items.push_back(std::move(item));
  core->lastInsertTime = start;
  core->loopDuration = std::max(core->loopDuration, start + span);
  _system->_activeDirty = true;
  return *this;
}

Sequence& Sequence::Append(Tween tween) {
  const TweenCore* core = Core();
  return core ? InsertAt(core->loopDuration, std::move(tween)) : *this;
}

Sequence& Sequence::Join(Tween tween) {
  const TweenCore* core = Core();
  // lastInsertTime includes the last tween's delay and is not moved by pauses or callbacks.
  return core ? InsertAt(core->lastInsertTime, std::move(tween)) : *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (TweenCore* core = BuildableCore(Core(), _system.Get(), "AppendInterval"))
    core->loopDuration += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  const TweenCore* core = Core();
  return core ? InsertCallbackAt(core->loopDuration, std::move(callback)) : *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
  return InsertCallbackAt(atSeconds, std::move(callback));
}

Sequence& Sequence::InsertCallbackAt(double atSeconds, std::function<void()> callback) {
  TweenCore* core = BuildableCore(Core(), _system.Get(), "InsertCallback");
  if (!core) return *this;
  const double at = std::max(0.0, atSeconds);
  SequenceItem item;
  item.isCallback = true;
  item.start = item.end = at;
  item.callback = std::move(callback);
  core->items.push_back(std::move(item));
  // A callback placed past the end lengthens the sequence to reach it.
  core->loopDuration = std::max(core->loopDuration, at);
  return *this;
}

}  // namespace engine
