#include "engine/core/RoutineFramePool.h"

#include <new>

namespace engine {
namespace {

// Before each frame: where it goes back to and its size class (ClassCount: none).
struct alignas(std::max_align_t) FrameHeader {
  RoutineFramePool* pool;
  std::size_t sizeClass;
};

}  // namespace

void* RoutineFramePool::Allocate(RoutineFramePool* pool, std::size_t size) {
  const std::size_t sizeClass = (size + ClassBytes - 1) / ClassBytes;
  if (!pool || sizeClass >= ClassCount) {
    auto* header = static_cast<FrameHeader*>(::operator new(sizeof(FrameHeader) + size));
    *header = {nullptr, ClassCount};
    return header + 1;
  }
  ++pool->_outstanding;
  std::vector<void*>& free = pool->_free[sizeClass];
  FrameHeader* header;
  if (!free.empty()) {
    header = static_cast<FrameHeader*>(free.back());
    free.pop_back();
  } else {
    header = static_cast<FrameHeader*>(::operator new(sizeof(FrameHeader) + sizeClass * ClassBytes));
    // Room to take this block back without growing, also when all of a class return at once.
    free.reserve(free.capacity() + 1);
  }
  *header = {pool, sizeClass};
  return header + 1;
}

void RoutineFramePool::Free(void* frame) noexcept {
  if (!frame) return;
  FrameHeader* header = static_cast<FrameHeader*>(frame) - 1;
  RoutineFramePool* pool = header->pool;
  if (!pool) {
    ::operator delete(header);
    return;
  }
  --pool->_outstanding;
  if (pool->_released) {
    ::operator delete(header);
    if (pool->_outstanding == 0) delete pool;
    return;
  }
  pool->_free[header->sizeClass].push_back(header);
}

void RoutineFramePool::Release() noexcept {
  _released = true;
  for (std::vector<void*>& free : _free) {
    for (void* block : free) ::operator delete(block);
    free.clear();
  }
  if (_outstanding == 0) delete this;
}

RoutineFramePool::~RoutineFramePool() = default;

}  // namespace engine
