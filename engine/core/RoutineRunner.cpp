/*
 * Drives one list of suspended coroutines: Start runs a routine to its first wait and lists it if
 * unfinished, and ResumeReady later resumes those whose wait is over. The runner owns the listed
 * handles. Stopping while a routine is running only clears the entry's owner, and the frame is
 * destroyed once that routine has suspended.
 */
#include "engine/core/RoutineRunner.h"

#include <algorithm>

namespace engine {

RoutineRunner::~RoutineRunner() {
  for (auto& entry : _entries)
    if (entry.handle) entry.handle.destroy();
}

RoutineId RoutineRunner::Start(const Component* owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle) return 0;
  // Set before the first resume, because the wait awaiters read the clock through the promise.
  handle.promise().time = &_time;
  ++_resumeDepth;
  handle.resume();
  --_resumeDepth;
  if (handle.done()) {
    handle.destroy();
    return 0;
  }
  const RoutineId id = ++_nextId;
  _entries.push_back({owner, handle, id});
  return id;
}

void RoutineRunner::Kill(Entry& entry) {
  if (!entry.handle) return;
  // A routine may stop itself while it runs; its frame is freed once it has suspended.
  if (_resumeDepth > 0) {
    entry.owner = nullptr;
  } else {
    entry.handle.destroy();
    entry.handle = nullptr;
  }
  _hasDead = true;
}

void RoutineRunner::Stop(RoutineId id) {
  for (auto& entry : _entries)
    if (entry.id == id && entry.owner) Kill(entry);
  if (_resumeDepth == 0) Compact();
}

void RoutineRunner::StopAll(const Component* owner) {
  for (auto& entry : _entries)
    if (entry.owner == owner) Kill(entry);
  if (_resumeDepth == 0) Compact();
}

int RoutineRunner::RunningCount(const Component* owner) const {
  return static_cast<int>(std::count_if(_entries.begin(), _entries.end(), [owner](const Entry& e) {
    return e.owner == owner && e.handle && !e.handle.done();
  }));
}

bool RoutineRunner::IsReady(const RoutineWait& wait) const {
  // WaitFrames(2) in frame 10 stores frame 12, so frame 11 fails here; WaitSeconds(0) stores frame
  // 11 and cannot resume in the frame that asked.
  if (_time.frameCount < wait.frame) return false;
  switch (wait.kind) {
    case RoutineWait::Kind::Frames:
      return true;
    case RoutineWait::Kind::Seconds:
      return _time.time >= wait.until;
    case RoutineWait::Kind::Until:
      return !wait.condition || wait.condition();
    case RoutineWait::Kind::None:
      return true;
  }
  return true;
}

void RoutineRunner::ResumeReady() {
  // Fixed before the loop: with 3 entries, a fourth started by one of them lies at index 3 and is
  // not visited in this call.
  const std::size_t count = _entries.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (!_entries[i].owner || !_entries[i].handle) continue;
    Routine::Handle handle = _entries[i].handle;
    if (!IsReady(handle.promise().wait)) continue;
    ++_resumeDepth;
    handle.resume();
    --_resumeDepth;
    // The entry may have been killed while it ran; vector may have grown, so index again.
    Entry& entry = _entries[i];
    if (handle.done() || !entry.owner) {
      handle.destroy();
      entry.handle = nullptr;
      entry.owner = nullptr;
      _hasDead = true;
    }
  }
  Compact();
}

void RoutineRunner::Compact() {
  // Erasing while a routine runs would shift the indices ResumeReady is walking.
  if (!_hasDead || _resumeDepth > 0) return;
  for (auto& entry : _entries) {
    if (!entry.owner && entry.handle) {
      entry.handle.destroy();
      entry.handle = nullptr;
    }
  }
  std::erase_if(_entries, [](const Entry& e) { return !e.handle; });
  _hasDead = false;
}

}  // namespace engine
