#pragma once

#include <memory>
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
  // Where the frames of this scene's member routines live.
  RoutineFramePool* GetFramePool() const { return _framePool.get(); }

 private:
  struct Entry {
    const Component* owner;
    Routine::Handle handle;
    RoutineId id;
  };
  bool IsReady(const RoutineWait& wait) const;
  void Kill(Entry& entry);
  void Compact();

  struct ReleasePool {
    void operator()(RoutineFramePool* pool) const noexcept { pool->Release(); }
  };

  const Time& _time;
  // Let go of after the frames above are destroyed; frames freed later still find it.
  std::unique_ptr<RoutineFramePool, ReleasePool> _framePool{new RoutineFramePool()};
  std::vector<Entry> _entries;
  RoutineId _nextId = 0;
  int _resumeDepth = 0;
  bool _hasDead = false;
};

}  // namespace engine
