#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// Recycles the memory of routine frames, so a routine started every few frames
// (an ice read-back per penguin) allocates nothing once the pool has warmed up.
// Blocks come in size classes of 64 bytes up to 2 KiB; larger frames go straight
// to the heap. Every block starts with a header naming its pool, so a frame freed
// after its scene has gone still finds its way: the pool outlives its owner until
// its last block comes back (Release).
class RoutineFramePool {
 public:
  RoutineFramePool() = default;
  RoutineFramePool(const RoutineFramePool&) = delete;
  RoutineFramePool& operator=(const RoutineFramePool&) = delete;

  // A block for a frame of `size` bytes from `pool` (nullptr: the plain heap).
  static void* Allocate(RoutineFramePool* pool, std::size_t size);
  // Gives a block from Allocate back to its pool (or the heap).
  static void Free(void* frame) noexcept;

  // The owner lets go: the pool frees itself now, or when its last block returns.
  void Release() noexcept;
  // Blocks handed out and not yet returned.
  int Outstanding() const { return _outstanding; }

 private:
  static constexpr std::size_t ClassBytes = 64;
  static constexpr std::size_t ClassCount = 32;
  ~RoutineFramePool();

  std::vector<void*> _free[ClassCount];
  int _outstanding = 0;
  bool _released = false;
};

}  // namespace engine
