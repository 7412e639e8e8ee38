#pragma once

#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;

// Keeps the running routines of one scene and resumes them in frame loop step 7.
class RoutineRunner {
 public:
  explicit RoutineRunner(const Time& time) : _time(time) {}
  ~RoutineRunner();
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  // Runs the routine at once up to its first wait; returns 0 when it already finished.
  RoutineId Start(const Component* owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(const Component* owner);
  // Resumes every routine whose wait is over. Routines started meanwhile wait for later frames.
  void ResumeReady();
  int RunningCount(const Component* owner) const;

 private:
  struct Entry {
    const Component* owner;
    Routine::Handle handle;
    RoutineId id;
  };
  bool IsReady(const RoutineWait& wait) const;
  void Kill(Entry& entry);
  void Compact();

  const Time& _time;
  std::vector<Entry> _entries;
  RoutineId _nextId = 0;
  int _resumeDepth = 0;
  bool _hasDead = false;
};

}  // namespace engine
