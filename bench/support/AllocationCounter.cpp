/*
 * Replaces the global operator new and delete so that heap use anywhere in the program can be read
 * as running totals. The throwing and nothrow forms of new go through two helpers, one for plain
 * and one for aligned requests, which count and then allocate; the delete forms all end in one
 * helper that counts and frees. The totals only grow, so a caller measures a stretch of code by
 * subtracting an earlier reading.
 */
#include "support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

// The replaced operators need program-wide counters: a benchmark measures
// allocations anywhere in the program, not through an object it can reach.
namespace {

// Relaxed atomics suffice because each total stands alone: no increment is lost between threads,
// but the three are not read as one consistent snapshot.
struct Counters {
  std::atomic<std::uint64_t> count{0};
  std::atomic<std::uint64_t> bytes{0};
  std::atomic<std::uint64_t> frees{0};
};

// Constant-initialised, so it is usable by allocations made before main.
constinit Counters counters;

// Counts the request before trying it, so a failed one is included. Size 0 adds one call and 0
// bytes but asks malloc for 1, since malloc(0) may return null, which operator new would take for
// failure.
void* Allocate(std::size_t size) {
  counters.count.fetch_add(1, std::memory_order_relaxed);
  counters.bytes.fetch_add(size, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}

void* AllocateAligned(std::size_t size, std::size_t alignment) {
  counters.count.fetch_add(1, std::memory_order_relaxed);
  counters.bytes.fetch_add(size, std::memory_order_relaxed);
  // posix_memalign rejects alignments below a pointer's size, so with 8-byte pointers a request
  // for 4 becomes 8.
  if (alignment < sizeof(void*)) alignment = sizeof(void*);
  void* p = nullptr;
  if (posix_memalign(&p, alignment, size == 0 ? 1 : size) != 0) return nullptr;
  return p;
}

// Serves plain and aligned blocks alike, as memory from posix_memalign is also released with free.
// Deleting null is legal and leaves the count unchanged.
void Free(void* p) {
  if (!p) return;
  counters.frees.fetch_add(1, std::memory_order_relaxed);
  std::free(p);
}

}  // namespace

std::uint64_t AllocationCounter::Count() {
  return counters.count.load(std::memory_order_relaxed);
}
std::uint64_t AllocationCounter::Bytes() {
  return counters.bytes.load(std::memory_order_relaxed);
}
std::uint64_t AllocationCounter::Frees() {
  return counters.frees.load(std::memory_order_relaxed);
}

void* operator new(std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  if (void* p = AllocateAligned(size, static_cast<std::size_t>(alignment))) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  if (void* p = AllocateAligned(size, static_cast<std::size_t>(alignment))) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, static_cast<std::size_t>(alignment));
}

void operator delete(void* p) noexcept {
  Free(p);
}
void operator delete[](void* p) noexcept {
  Free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  Free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  Free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  Free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  Free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  Free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  Free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  Free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  Free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  Free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  Free(p);
}
